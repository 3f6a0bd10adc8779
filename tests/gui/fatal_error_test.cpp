// Fatal errors end the program with -1 after a box naming the failure. The box
// here is a stand-in that writes to standard error, so nothing waits for a user.
#include "app/fatal_error.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/main_window.h"
#include "io/files.h"
#include "qt/qt_runtime.h"
#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

void BoxToStandardError(const std::string& message) { std::fprintf(stderr, "box: %s\n", message.c_str()); }

char* volatile keep;  // so the allocation can't be left out

void ThrowRuntimeError(MainWindow&) { throw std::runtime_error("disk on fire"); }
void ThrowBadAlloc(MainWindow&) { throw std::bad_alloc(); }

// Loads the stored window with `handler` on 按钮1 and clicks it.
void ClickChooseFileRunning(Handler handler) {
    InstallFatalErrorHandling(BoxToStandardError);
    char* argv0 = const_cast<char*>("fatal_error_test");
    QtRuntime runtime(1, &argv0);
    WindowDescription d = MainWindowDescription();
    for (ControlDescription& c : d.controls) {
        if (c.name == "按钮1") c.onClick = handler;
    }
    runtime.LoadWindow(d);
    QTest::mouseClick(runtime.Window()->findChild<QPushButton*>("按钮1"), Qt::LeftButton);
}

class FatalErrorDeathTest : public ::testing::Test {
protected:
    // A fresh process for each death: forking one with a Qt application is unsafe.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalErrorDeathTest, ExhaustedMemoryNamesTheBytesRequested) {
    EXPECT_EXIT(
        {
            InstallFatalErrorHandling(BoxToStandardError);
            keep = new char[std::size_t{1} << 50];
        },
        ::testing::ExitedWithCode(255), "box: .*1125899906842624");
    EXPECT_EXIT(
        {
            InstallFatalErrorHandling(BoxToStandardError);
            keep = new (std::align_val_t{4096}) char[std::size_t{1} << 50];
        },
        ::testing::ExitedWithCode(255), "box: .*1125899906842624");
}

TEST_F(FatalErrorDeathTest, AnExceptionFromAHandlerIsNamedAndEndsTheProgram) {
    EXPECT_EXIT(ClickChooseFileRunning(ThrowRuntimeError), ::testing::ExitedWithCode(255), "box: .*disk on fire");
    EXPECT_EXIT(ClickChooseFileRunning(ThrowBadAlloc), ::testing::ExitedWithCode(255), "box: .+");
}

TEST_F(FatalErrorDeathTest, AnOutputHalfWrittenLeavesNothingBehind) {
    // The child runs this test again from its start; it must write into the
    // parent's folder, so it finds that in its environment rather than making one.
    constexpr const char* kFolderVariable = "MORVANE_FATAL_ERROR_TEST_FOLDER";
    std::optional<test_support::TempFolder> folder;
    if (!std::getenv(kFolderVariable)) {
        folder.emplace();
        setenv(kFolderVariable, folder->path().c_str(), 1);
    }
    const std::filesystem::path parentFolder = std::getenv(kFolderVariable);
    const std::string target = (parentFolder / "QQ号码.txt").string();
    if (folder) folder->WriteFile("QQ号码.txt", "an older list");

    EXPECT_EXIT(
        {
            InstallFatalErrorHandling(BoxToStandardError);
            ReplacementFile::UseNamedTemporaryFiles(true);  // as on a file system without unnamed files
            ReplacementFile output;
            if (output.Open(target) && output.Write("12345\r\n")) EndWithFatalError("disk on fire");
        },
        ::testing::ExitedWithCode(255), "box: disk on fire");
    unsetenv(kFolderVariable);
    EXPECT_EQ(test_support::TempFolder::ReadFile(target), "an older list");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parentFolder), {}), 1);
}

TEST(FatalErrorTest, AlignedRequestsGetTheirAlignmentAndGoBackWhole) {
    for (const std::size_t align : {16, 64, 4096, 65536}) {
        for (const std::size_t size : {0, 1, 5000}) {
            char* memory = new (std::align_val_t{align}) char[size + 1];
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % align, 0u) << align << " " << size;
            std::fill(memory, memory + size + 1, 'x');
            ::operator delete[](memory, std::align_val_t{align});
        }
    }
}

TEST(FatalErrorTest, MemoryMessageNamesTheRequest) {
    EXPECT_NE(DescribeFatalError(std::make_exception_ptr(MemoryExhausted(4096))).find("4096"), std::string::npos);
}

}  // namespace
}  // namespace morvane
