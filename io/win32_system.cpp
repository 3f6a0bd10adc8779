/*
 * Turns Windows error codes into one-line messages and failing FileStatus values, and makes a
 * UTF-8 path absolute and then, when long, prefixed so CreateFileW takes it; AbsolutePath comes
 * before SystemPath, which expects a full path.
 */
#include "io/win32_system.h"

#include "io/utf16_text.h"

namespace morvane::win32_system {

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW knows no text, length is 0 and the fallback below names the code by its
    // number.
    std::wstring message(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) return "Windows error " + std::to_string(error);  // Wine lacks a few texts
    return Utf8FromUtf16(message);
}

FileStatus SystemFailure(DWORD error) { return FileStatus::Failure(SystemMessage(error)); }
FileStatus LastFailure() { return SystemFailure(GetLastError()); }

bool IsDevicePath(const std::wstring& path) { return path.starts_with(L"\\\\.\\"); }

std::wstring SystemPath(const std::wstring& absolute) {
    if (absolute.size() < MAX_PATH || absolute.starts_with(L"\\\\?\\") || IsDevicePath(absolute)) return absolute;
    // A network path needs the UNC form: \\server\share\f becomes \\?\UNC\server\share\f.
    if (absolute.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + absolute.substr(2);
    return L"\\\\?\\" + absolute;
}

FileStatus AbsolutePath(const std::string& path, std::wstring& absolute) {
    if (path.empty()) return SystemFailure(ERROR_FILE_NOT_FOUND);
    const std::wstring wide = Utf16FromUtf8(path);
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) return LastFailure();
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        // When the buffer is short, the call returns the size needed including the terminating
        // null, so the next pass fits and returns a length one less.
        buffer.resize(length);
    }
    absolute = std::move(buffer);
    return FileStatus::Success();
}

}  // namespace morvane::win32_system
