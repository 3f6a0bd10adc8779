#include "io/folder_listing.h"

#include <filesystem>
#include <system_error>

namespace morvane {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

FileFacts FactsOf(const fs::path& path, const fs::file_status& status) {
    FileFacts facts;
    if (fs::is_directory(status)) {
        facts.type = FileFacts::Type::Folder;
    } else if (fs::is_regular_file(status)) {
        facts.type = FileFacts::Type::RegularFile;
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(path, error);
        if (!error) facts.size = bytes;
    }
    return facts;
}

}  // namespace

std::optional<FileFacts> LookAt(const std::string& path) {
    const fs::path where = PathOf(path);
    std::error_code error;
    const fs::file_status status = fs::status(where, error);
    if (error) return std::nullopt;
    return FactsOf(where, status);
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    for (fs::directory_iterator it(PathOf(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        fs::file_status status = it->symlink_status(statusError);
        if (!statusError && fs::is_symlink(status)) {
            status = it->status(statusError);
            if (statusError || !fs::is_regular_file(status)) continue;
        }
        if (statusError) {
            listing.unreadable.push_back({Utf8Of(it->path()), statusError.message()});
            continue;
        }
        listing.entries.push_back({Utf8Of(it->path().filename()), Utf8Of(it->path()), FactsOf(it->path(), status)});
    }
    if (error) listing.status = FileStatus::Failure(error.message());
    return listing;
}

}  // namespace morvane
