// morvane-extract.exe's messages in a real console whose code page is the Chinese
// one (936): they must read as the Chinese that was meant, not as UTF-8 bytes
// shown in that code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

// The shipped programs are in bin/, beside this test program's tests/.
std::wstring ShippedProgram(const std::wstring& name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const std::wstring folder = self.substr(0, self.find_last_of(L"\\/"));
    return folder.substr(0, folder.find_last_of(L"\\/")) + L"\\bin\\" + name;
}

// What the console's screen shows, row after row.
std::wstring ScreenText(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return {};
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * static_cast<std::size_t>(info.dwCursorPosition.Y + 1),
                      L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
    text.resize(read);
    return text;
}

TEST(ConsoleTextTest, ChineseMessagesReadRightInAChineseConsole) {
    // The test's own output goes on where it went; the console is the program's.
    const DWORD standard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE saved[3];
    for (int i = 0; i < 3; ++i) saved[i] = GetStdHandle(standard[i]);
    struct Restore {
        const DWORD* which;
        HANDLE* handles;
        ~Restore() {
            FreeConsole();
            for (int i = 0; i < 3; ++i) SetStdHandle(which[i], handles[i]);
        }
    } restore{standard, saved};
    FreeConsole();
    if (!AllocConsole()) GTEST_SKIP() << "no console to be had here";
    SetConsoleOutputCP(936);
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);

    // Started without handles of its own, the program writes to this console.
    std::wstring command = L"\"" + ShippedProgram(L"morvane-extract.exe") + L"\" 不存在的文件.txt";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 1u);

    const std::wstring shown = ScreenText(screen);
    CloseHandle(screen);
    // In the user's language: Chinese in the suite's Chinese session, English elsewhere.
    const bool chinese = shown.find(L"morvane-extract: 无法读取 '不存在的文件.txt'：") != std::wstring::npos;
    const bool english = shown.find(L"morvane-extract: cannot read '不存在的文件.txt': ") != std::wstring::npos;
    EXPECT_TRUE(chinese || english) << "shown: [" << shown.size() << " characters]";
}

}  // namespace
}  // namespace morvane
