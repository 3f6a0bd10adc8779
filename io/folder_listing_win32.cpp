#include "io/folder_listing.h"

#include <windows.h>

#include "io/utf16_text.h"
#include "io/win32_system.h"

namespace morvane {

using namespace win32_system;

namespace {

std::uint64_t SizeOf(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// Symbolic links and junctions; other reparse points (cloud placeholders,
// deduplicated files) are the files they appear to be.
bool IsLink(DWORD attributes, DWORD reparseTag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparseTag);
}

// Through whatever links lead there.
std::optional<FileFacts> FollowedFrom(const std::wstring& systemPath) {
    const OwnedHandle file(CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILE_STANDARD_INFO information;
    if (!file.valid() || !GetFileInformationByHandleEx(file.get(), FileStandardInfo, &information, sizeof information))
        return std::nullopt;
    if (information.Directory) return FileFacts{FileFacts::Type::Folder, std::nullopt};
    return FileFacts{FileFacts::Type::RegularFile, static_cast<std::uint64_t>(information.EndOfFile.QuadPart)};
}

// As the system would join them, and as the user typed the folder: "logs/" and
// "C:" take no separator of ours.
std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.ends_with('\\') || folder.ends_with('/') || folder.ends_with(':'))
        return folder + name;
    return folder + '\\' + name;
}

}  // namespace

std::optional<FileFacts> LookAt(const std::string& path) {
    std::wstring absolute;
    if (!AbsolutePath(path, absolute)) return std::nullopt;
    if (IsDevicePath(absolute)) return FileFacts{};
    const std::wstring systemPath = SystemPath(absolute);
    // Attributes alone where they tell, so a file that another program holds open
    // without sharing is still seen.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(systemPath.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return FollowedFrom(systemPath);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileFacts{FileFacts::Type::Folder, std::nullopt};
    return FileFacts{FileFacts::Type::RegularFile, SizeOf(data.nFileSizeHigh, data.nFileSizeLow)};
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::wstring absolute;
    if (listing.status = AbsolutePath(folder, absolute); !listing.status) return listing;
    if (!absolute.ends_with(L'\\')) absolute += L'\\';
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(SystemPath(absolute + L'*').c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // Only a drive's root has no "." entry to find: an empty one gives this.
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) listing.status = SystemFailure(error);
        return listing;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        FolderEntry entry{Utf8FromUtf16(name), {}, {}};
        entry.path = Joined(folder, entry.name);
        if (IsLink(found.dwFileAttributes, found.dwReserved0)) {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::optional<FileFacts> target = FollowedFrom(SystemPath(absolute + std::wstring(name)));
            if (!target || target->type != FileFacts::Type::RegularFile) continue;
            entry.facts = *target;
        } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            entry.facts.type = FileFacts::Type::Folder;
        } else {
            // A folder holds no pipes or devices on Windows: they have namespaces of their own.
            entry.facts = {FileFacts::Type::RegularFile, SizeOf(found.nFileSizeHigh, found.nFileSizeLow)};
        }
        listing.entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) listing.status = SystemFailure(error);
    FindClose(search);
    return listing;
}

}  // namespace morvane
