/*
 * Answers LookAt and ListFolder on POSIX systems. LookAt takes both type and size from one stat
 * call, which follows links. ListFolder walks a folder with std::filesystem, gives its entries no
 * size, and keeps a link only when it leads to a regular file.
 */
#include "io/folder_listing.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace morvane {

namespace fs = std::filesystem;

namespace {

// Reinterpreting the bytes as char8_t makes fs::path read them as UTF-8, whatever the locale.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

FileFacts::Type TypeOf(const fs::file_status& status) {
    if (fs::is_directory(status)) return FileFacts::Type::Folder;
    if (fs::is_regular_file(status)) return FileFacts::Type::RegularFile;
    return FileFacts::Type::Other;
}

}  // namespace

std::optional<FileFacts> LookAt(const std::string& path) {
    // One call for the type and the size both.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    if (S_ISDIR(status.st_mode)) return FileFacts{FileFacts::Type::Folder, std::nullopt};
    if (S_ISREG(status.st_mode))
        return FileFacts{FileFacts::Type::RegularFile, static_cast<std::uint64_t>(status.st_size)};
    return FileFacts{};
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    // A failure to open the folder or to step to the next entry ends the loop through error, and
    // the entries already gathered are kept.
    for (fs::directory_iterator it(PathOf(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        fs::file_status status = it->symlink_status(statusError);
        if (!statusError && fs::is_symlink(status)) {
            status = it->status(statusError);
            // A broken link, or one that leads to anything but a regular file, is skipped rather
            // than reported as unreadable.
            if (statusError || !fs::is_regular_file(status)) continue;
        }
        // Reached only when the entry's own status could not be read.
        if (statusError) {
            listing.unreadable.push_back({Utf8Of(it->path()), statusError.message()});
            continue;
        }
        listing.entries.push_back({Utf8Of(it->path().filename()), Utf8Of(it->path()), {TypeOf(status), std::nullopt}});
    }
    if (error) listing.status = FileStatus::Failure(error.message());
    return listing;
}

}  // namespace morvane
