#pragma once
// What io/'s Windows readers and writers share: the system's words for an error,
// paths in the form CreateFileW takes whatever their length, and a handle that
// closes itself.

#include <windows.h>

#include <string>

#include "io/files.h"

namespace morvane::win32_system {

// The system's own words for an error, in the user's language, as one line.
std::string SystemMessage(DWORD error);
FileStatus SystemFailure(DWORD error);
FileStatus LastFailure();

// Opening a folder as a file fails with "access denied", which sends the user off to
// check permissions; the reason says it is a folder instead.
// (ERROR_DIRECTORY_NOT_SUPPORTED, newer than MinGW's headers.)
constexpr DWORD kIsAFolder = 336;

bool IsDevicePath(const std::wstring& path);

// The absolute form of a path, in the \\?\ form when it is too long for the plain
// calls (MAX_PATH), which the manifest's longPathAware lifts only where the
// system allows it. A path in the \\?\ form is taken literally, so it must be
// absolute and already free of "." and ".." first.
std::wstring SystemPath(const std::wstring& absolute);
FileStatus AbsolutePath(const std::string& path, std::wstring& absolute);

class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    bool Close() {
        if (!valid()) return true;
        const bool closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace morvane::win32_system
