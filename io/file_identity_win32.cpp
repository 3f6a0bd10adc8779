#include "io/file_identity.h"

#include <windows.h>

#include <cstring>

#include "io/utf16_text.h"

namespace morvane {

namespace {

std::optional<FileIdentity> RegularFileOn(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetFileType(handle) != FILE_TYPE_DISK)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(handle, &information)) {
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
        return FileIdentity{information.dwVolumeSerialNumber,
                            (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
    }
    // Wine refuses the call above for a standard stream it was handed as a Unix
    // descriptor, yet gives its file ID (without the volume) this way.
    FILE_STANDARD_INFO standard;
    FILE_ID_INFO id;
    if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) || standard.Directory ||
        !GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id))
        return std::nullopt;
    // The low half is the file index that GetFileInformationByHandle gives for NTFS.
    std::uint64_t file = 0;
    std::memcpy(&file, id.FileId.Identifier, sizeof file);
    FileIdentity identity{std::nullopt, file};
    // The 32-bit serial above is the low half of this one.
    if (id.VolumeSerialNumber != 0) identity.volume = static_cast<std::uint32_t>(id.VolumeSerialNumber);
    return identity;
}

// The form CreateFileW takes for any length of path: the plain calls stop at
// MAX_PATH unless the system lifts that limit.
std::wstring SystemPath(const std::string& path) {
    const std::wstring wide = Utf16FromUtf8(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring absolute(length, L'\0');
    absolute.resize(GetFullPathNameW(wide.c_str(), length, absolute.data(), nullptr));
    if (absolute.size() < MAX_PATH || absolute.starts_with(L"\\\\?\\") || absolute.starts_with(L"\\\\.\\"))
        return absolute;
    if (absolute.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + absolute.substr(2);
    return L"\\\\?\\" + absolute;
}

}  // namespace

std::optional<FileIdentity> RegularFileAt(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // A device's name (\\.\pipe\…) is never a regular file, and opening a pipe
    // only to look at it would take the place of the reader its writer waits for.
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) && path[2] == '.' && isSeparator(path[3]))
        return std::nullopt;
    // Only the attributes are asked for, shared every way, so a file another
    // program holds open is still seen; backup semantics let a folder open, to be
    // told apart.
    const HANDLE handle = CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = RegularFileOn(handle);
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> RegularFileOnStandardInput() { return RegularFileOn(GetStdHandle(STD_INPUT_HANDLE)); }
std::optional<FileIdentity> RegularFileOnStandardOutput() { return RegularFileOn(GetStdHandle(STD_OUTPUT_HANDLE)); }

}  // namespace morvane
