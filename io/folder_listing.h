#pragma once
// What a path names and what a folder holds, for the command line's -r walk. Which
// entries count and the order they are read in are the walk's own business, the
// same on every system; this is only how each system answers, in its own words.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/files.h"

namespace morvane {

struct FileFacts {
    enum class Type { RegularFile, Folder, Other };
    Type type = Type::Other;
    std::optional<std::uint64_t> size;  // a regular file's length, when known
};

// What a path names, links followed. Nothing when it cannot be looked at: missing,
// or out of reach. A device's name (\\.\…) is Other without being opened, since
// opening a pipe would take the connection its writer keeps for the real reader.
std::optional<FileFacts> LookAt(const std::string& path);

struct FolderEntry {
    std::string name;  // UTF-8
    std::string path;  // the folder's path as it was given, joined with the name
    // The size only where the listing has it at hand (Windows); elsewhere it costs a
    // call per file, which a walk that takes few of them by name need not pay.
    FileFacts facts;
};

struct UnreadableEntry {
    std::string path;
    std::string reason;  // the system's words
};

struct FolderListing {
    std::vector<FolderEntry> entries;         // in the order the system lists them
    std::vector<UnreadableEntry> unreadable;  // there, but could not be looked at
    // A failure when the folder could not be opened, or its listing broke off: the
    // entries listed before that stay.
    FileStatus status = FileStatus::Success();
};

// A folder's entries, "." and ".." left out, however long its path. A link to a file
// stands for the file it leads to; a link to a folder, or to nothing, is left out,
// so no walk built on this can loop.
FolderListing ListFolder(const std::string& folder);

}  // namespace morvane
