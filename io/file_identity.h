#pragma once
// Whether two names lead to one file, through symbolic links and hard links alike,
// so that the program never reads the very file it is about to replace or that its
// standard output is filling. Only regular files count: a terminal, a pipe or a
// device that is both read and written loses nothing by it.

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

// Device and inode on Linux; volume serial number and file index on Windows.
struct FileIdentity {
    // Unknown where the system can't tell (Wine, for a standard stream it was given
    // as a Unix descriptor): then the file alone decides, erring towards "the same".
    std::optional<std::uint64_t> volume;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity& other) const {
        return file == other.file && (!volume || !other.volume || *volume == *other.volume);
    }
};

// The regular file a path leads to, links followed. Nothing for a missing file, a
// folder, a device, a pipe, or one that cannot be looked at.
std::optional<FileIdentity> RegularFileAt(const std::string& path);
// The regular file the standard input reads, or the standard output writes, if any.
std::optional<FileIdentity> RegularFileOnStandardInput();
std::optional<FileIdentity> RegularFileOnStandardOutput();

}  // namespace morvane
