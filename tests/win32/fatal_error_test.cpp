// Fatal errors on the Windows desktop end the program with -1 after a box naming
// the failure. The box here is a stand-in that writes to standard error, so that
// nothing waits for a user; FatalErrorBoxShowsTheErrorIcon checks the real one.
#include "app/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#include "app/main_window.h"
#include "win32/described_window.h"
#include "win32/win32_runtime.h"

namespace morvane {
namespace {

void BoxToStandardError(const std::string& message) { std::fprintf(stderr, "box: %s\n", message.c_str()); }

char* volatile keep;  // so the allocation can't be left out

void ThrowRuntimeError(MainWindow&) { throw std::runtime_error("disk on fire"); }

// Loads the stored window with `handler` on 按钮1 and clicks it.
void ClickChooseFileRunning(Handler handler) {
    InstallFatalErrorHandling(BoxToStandardError);
    Win32Runtime runtime;
    WindowDescription d = MainWindowDescription();
    for (ControlDescription& c : d.controls) {
        if (c.name == "按钮1") c.onClick = handler;
    }
    runtime.LoadWindow(d);
    SendMessageW(runtime.Window()->Control("按钮1", ControlKind::PushButton), BM_CLICK, 0, 0);
}

TEST(FatalErrorDeathTest, ExhaustedMemoryEndsWithMinusOneNamingTheBytesRequested) {
    EXPECT_EXIT(
        {
            InstallFatalErrorHandling(BoxToStandardError);
            keep = new char[std::size_t{1} << 50];
        },
        ::testing::ExitedWithCode(-1), "box: .*1125899906842624");
}

TEST(FatalErrorDeathTest, AnExceptionFromAHandlerIsNamedAndEndsWithMinusOne) {
    EXPECT_EXIT(ClickChooseFileRunning(ThrowRuntimeError), ::testing::ExitedWithCode(-1), "box: .*disk on fire");
}

}  // namespace
}  // namespace morvane
