// Files on Windows, where they differ from Linux: a temporary that the system
// removes by itself, other programs holding a file open, the read-only attribute,
// attributes kept through a replacement, paths longer than MAX_PATH, pipes and
// devices, a standard input partly read before us, and the system's reasons in the
// user's language.
#include "io/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "io/interruptible_input.h"
#include "io/utf16_text.h"
#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using test_support::FilesTest;
using test_support::TempFolder;

// The system's text for an error, fetched the other way round from the program:
// through the narrow call, which the manifest's UTF-8 code page makes UTF-8.
std::string SystemText(DWORD error) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

// Another program's hold on a file, with the sharing it allows others.
class OtherProgramsHandle {
public:
    OtherProgramsHandle(const std::string& path, DWORD sharing)
        : handle_(CreateFileW(Utf16FromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {}
    ~OtherProgramsHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OtherProgramsHandle(const OtherProgramsHandle&) = delete;
    OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::string ReadWhole(const std::string& path) {
    InputFile input;
    if (FileStatus status = input.Open(path); !status) return "cannot read: " + status.reason();
    std::string bytes(64, '\0');
    ReadResult result = input.Read(bytes.data(), bytes.size());
    bytes.resize(result.count);
    return result.status ? bytes : "cannot read: " + result.status.reason();
}

TEST_F(FilesTest, UncommittedReplacementLeavesTheOldFileAndNoTrace) {
    const std::string target = folder_.WriteFile("list.txt", "old");
    {
        ReplacementFile file;
        ASSERT_TRUE(file.Open(target));
        ASSERT_TRUE(file.Write("new, never committed"));
        EXPECT_EQ(EntryCount(), 2u) << "the bytes go to a file beside the target";
    }
    EXPECT_EQ(TempFolder::ReadFile(target), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

// A program ended half way leaves the old file and nothing else, with no clean-up
// of its own. A death test runs this test once more in a new process, which would
// make a folder of its own: the target's path goes there in the environment.
TEST(ReplacementEndedTest, AnEndedRunLeavesOnlyTheOldFile) {
    const wchar_t* const kTarget = L"MORVANE_TEST_ENDED_RUN_TARGET";
    std::optional<TempFolder> folder;
    std::wstring inherited(MAX_PATH * 4, L'\0');
    inherited.resize(GetEnvironmentVariableW(kTarget, inherited.data(), static_cast<DWORD>(inherited.size())));
    std::string target = Utf8FromUtf16(inherited);
    if (target.empty()) {
        folder.emplace();
        target = folder->WriteFile("list.txt", "old");
        ASSERT_TRUE(SetEnvironmentVariableW(kTarget, Utf16FromUtf8(target).c_str()));
    }
    struct Case {
        const char* name;
        void (*end)();
        int code;
    };
    const Case cases[] = {
        {"exit()", [] { std::exit(3); }, 3},
        {"a fatal error's exit",
         [] {
             RemoveUnfinishedFiles();
             std::_Exit(4);
         },
         4},
        {"TerminateProcess", [] { TerminateProcess(GetCurrentProcess(), 5); }, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                ReplacementFile file;
                if (file.Open(target) && file.Write("half a list")) c.end();
                std::_Exit(99);
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.name;
        EXPECT_EQ(TempFolder::ReadFile(target), "old") << c.name;
        const fs::path where = TempFolder::PathFrom(target).parent_path();
        EXPECT_EQ(std::distance(fs::directory_iterator(where), fs::directory_iterator()), 1) << c.name;
    }
    SetEnvironmentVariableW(kTarget, nullptr);
}

TEST_F(FilesTest, FilesOtherProgramsHoldOpen) {
    // An editor opening a file through the C runtime shares reading and writing
    // but not deletion; a viewer may share everything; a few programs share nothing.
    struct Case {
        const char* holder;
        DWORD sharing;
        bool readable;
        bool replaceable;
    };
    const Case cases[] = {
        {"an editor", FILE_SHARE_READ | FILE_SHARE_WRITE, true, false},
        {"a viewer", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true, true},
        {"an exclusive holder", 0, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.WriteFile("held by another program.txt", "12345 old");
        {
            OtherProgramsHandle holder(path, c.sharing);
            ASSERT_TRUE(holder.held()) << c.holder;

            EXPECT_EQ(ReadWhole(path), c.readable ? "12345 old" : "cannot read: " + SystemText(ERROR_SHARING_VIOLATION))
                << c.holder;
            const FileStatus replaced = Replace(path, "new");
            if (c.replaceable) {
                EXPECT_TRUE(replaced) << c.holder << ": " << replaced.reason();
            } else {
                EXPECT_EQ(replaced.reason(), SystemText(ERROR_SHARING_VIOLATION)) << c.holder;
            }
        }
        EXPECT_EQ(TempFolder::ReadFile(path), c.replaceable ? "new" : "12345 old") << c.holder;
        EXPECT_EQ(EntryCount(), 1u) << c.holder << ": no temporary file left";
        fs::remove(TempFolder::PathFrom(path));
    }
}

TEST_F(FilesTest, ReadOnlyFileIsLeftAloneAndOtherAttributesSurviveReplacement) {
    const std::string readOnly = folder_.WriteFile("read-only.txt", "keep me");
    ASSERT_TRUE(SetFileAttributesW(Utf16FromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Replace(readOnly, "new").reason(), SystemText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(TempFolder::ReadFile(readOnly), "keep me");

    const std::string hidden = folder_.WriteFile("hidden.txt", "old");
    ASSERT_TRUE(SetFileAttributesW(Utf16FromUtf8(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(Replace(hidden, "new"));
    EXPECT_EQ(TempFolder::ReadFile(hidden), "new");
    EXPECT_TRUE(GetFileAttributesW(Utf16FromUtf8(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FilesTest, ChinesePathsLongerThanMaxPath) {
    // Each level well under the 255 a name may have; together past MAX_PATH (260).
    // The standard library reaches no deeper than MAX_PATH: the test makes and
    // removes its folders itself.
    std::vector<std::wstring> folders;
    std::string folder = TempFolder::Utf8Of(folder_.path());
    while (folder.size() < 2 * MAX_PATH) {
        folder += "\\很长的文件夹名 a long folder name 很长的文件夹名";
        folders.push_back(L"\\\\?\\" + Utf16FromUtf8(folder));
        ASSERT_TRUE(CreateDirectoryW(folders.back().c_str(), nullptr));
    }
    const std::string path = folder + "\\QQ号码.txt";
    struct RemoveAfterwards {
        std::vector<std::wstring>& folders;
        ~RemoveAfterwards() {
            DeleteFileW((folders.back() + L"\\QQ号码.txt").c_str());
            for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryW(it->c_str());
        }
    } removeAfterwards{folders};

    ASSERT_TRUE(Replace(path, "new file"));
    EXPECT_EQ(ReadWhole(path), "new file");
    ASSERT_TRUE(Replace(path, "replaced"));
    EXPECT_EQ(ReadWhole(path), "replaced");
    // The same file written as users and programs write paths: forward slashes, "..".
    const std::string roundabout = folder + "/../" + folder.substr(folder.rfind('\\') + 1) + "/QQ号码.txt";
    EXPECT_EQ(ReadWhole(roundabout), "replaced");
    EXPECT_TRUE(Replace(roundabout, "once more"));
    EXPECT_EQ(ReadWhole(path), "once more");
}

TEST_F(FilesTest, OnlyAFileOnDiskReadsAtOffsets) {
    const std::string pipe = "\\\\.\\pipe\\morvane-files-" + std::to_string(GetCurrentProcessId());
    // Listening from the start, an instance takes a client before ConnectNamedPipe.
    HANDLE servers[2];
    for (HANDLE& server : servers) {
        server = CreateNamedPipeW(Utf16FromUtf8(pipe).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                  PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
    }
    InputFile piped;
    EXPECT_TRUE(piped.Open(pipe));
    InterruptibleInputFile interruptible;
    EXPECT_TRUE(interruptible.Open(pipe));
    InputFile device;
    EXPECT_TRUE(device.Open("NUL"));
    for (ByteSource* input : {static_cast<ByteSource*>(&piped), static_cast<ByteSource*>(&interruptible),
                              static_cast<ByteSource*>(&device)}) {
        EXPECT_FALSE(input->ReadsAtOffsets());
        char byte = 0;
        const ReadResult at = input->ReadAt(0, &byte, 1);
        EXPECT_EQ(at.count, 0u);
        EXPECT_EQ(at.status.reason(), SystemText(ERROR_SEEK_ON_DEVICE));
    }
    for (HANDLE server : servers) CloseHandle(server);
}

// Whoever ran us may have read the start of a redirected standard input; our offsets
// count from where it stood when we got it.
TEST_F(FilesTest, StandardInputReadsAtOffsetsFromWhereItWasHandedOver) {
    const std::string path = folder_.WriteFile("in.txt", "skipped|0123456789");
    HANDLE file =
        CreateFileW(Utf16FromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER skipped;
    skipped.QuadPart = 8;
    ASSERT_TRUE(SetFilePointerEx(file, skipped, nullptr, FILE_BEGIN));
    const HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
    ASSERT_TRUE(SetStdHandle(STD_INPUT_HANDLE, file));
    InputFile input;
    const FileStatus opened = input.OpenStandardInput();
    SetStdHandle(STD_INPUT_HANDLE, standardInput);
    ASSERT_TRUE(opened) << opened.reason();
    EXPECT_EQ(input.Size(), 10u);
    ASSERT_TRUE(input.ReadsAtOffsets());
    char buffer[8];
    const ReadResult at = input.ReadAt(2, buffer, 3);
    const ReadResult next = input.Read(buffer + at.count, 2);
    EXPECT_EQ(std::string(buffer, at.count + next.count), "23401");
    CloseHandle(file);
}

TEST_F(FilesTest, FailuresCarryTheSystemsReason) {
    fs::create_directory(folder_.path() / "folder");
    InputFile input;
    EXPECT_EQ(input.Open(folder_.PathOf("missing.txt")).reason(), SystemText(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(input.Open(folder_.PathOf("missing folder/in.txt")).reason(), SystemText(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(input.Open("").reason(), SystemText(ERROR_FILE_NOT_FOUND));
    ReplacementFile output;
    EXPECT_EQ(output.Open(folder_.PathOf("missing folder/out.txt")).reason(), SystemText(ERROR_PATH_NOT_FOUND));

    // Windows would say "access denied" for a folder, which sends the user off to
    // check permissions; the reason names the folder instead.
    const std::string folderReason = input.Open(folder_.PathOf("folder")).reason();
    EXPECT_NE(folderReason, SystemText(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(folderReason.empty());
    EXPECT_EQ(output.Open(folder_.PathOf("folder")).reason(), folderReason);
}

}  // namespace
}  // namespace morvane
