/*
 * Opens a web address either through the shell's own open action for it or by starting the program
 * registered to open http addresses with the address as its one argument. Both ways first turn
 * away any address IsAddressForTheShell rejects, and both report only whether the shell started
 * something.
 */
#include "win32/win32_url_opener.h"

#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

#include <string>

#include "io/utf16_text.h"
#include "win32/shell_address.h"

namespace morvane {

namespace {

// ShellExecuteW reports success as a value above 32.
bool Started(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

// Asks for the executable behind http's open action. E_POINTER means the buffer was too small, and
// size then holds the room needed, so there is one more try with that room; any other failure
// gives an empty name.
std::wstring WebBrowserProgram() {
    std::wstring program(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD size = static_cast<DWORD>(program.size());
        const HRESULT result =
            AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L"http", L"open", program.data(), &size);
        if (result == S_OK) {
            program.resize(size > 0 ? size - 1 : 0);  // size counts the terminating zero
            return program;
        }
        if (result != E_POINTER) break;
        program.assign(size, L'\0');
    }
    return {};
}

}  // namespace

bool Win32UrlOpener::OpenWithDesktop(const std::string& url) {
    if (!IsAddressForTheShell(url)) return false;
    return Started(ShellExecuteW(nullptr, L"open", Utf16FromUtf8(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

bool Win32UrlOpener::OpenWithBrowser(const std::string& url) {
    if (!IsAddressForTheShell(url)) return false;
    const std::wstring browser = WebBrowserProgram();
    if (browser.empty()) return false;
    // The address holds no double quote (IsAddressForTheShell), so quoting keeps it one argument.
    const std::wstring argument = L"\"" + Utf16FromUtf8(url) + L"\"";
    return Started(ShellExecuteW(nullptr, L"open", browser.c_str(), argument.c_str(), nullptr, SW_SHOWNORMAL));
}

}  // namespace morvane
