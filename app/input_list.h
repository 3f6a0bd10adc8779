#pragma once
// The inputs of one run, in the order they are read: the command line's inputs as
// given, each folder (with -r) replaced by the regular files under it. A folder's
// entries are taken in the byte-wise order of their names, a subfolder's files where
// its name falls, so the same tree always gives the same list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/glob_pattern.h"

namespace morvane {

struct Input {
    // Unreadable: a folder, or an entry of one, that could not be looked into.
    enum class Kind { File, StandardInput, Unreadable };
    Kind kind = Kind::File;
    std::string path;                   // UTF-8, as given or joined from a folder's
    std::optional<std::uint64_t> size;  // when known in advance, for progress
    std::string reason;                 // the system's words, for Unreadable
    // Found in a folder as a regular file, rather than named. By the time it is read
    // something else may stand in its place, and a pipe there would stop the run for
    // good. The user never asked for it by name, so passing it over needs no word.
    bool foundInFolder = false;
};

struct InputListOptions {
    bool recursive = false;
    // Which files found in folders are taken: any name, or one that matches one of
    // them. A file named on the command line is always taken.
    std::vector<GlobPattern> globs;
    // Names are matched with their ASCII letters in lower case (the patterns must be
    // written so), as a file dialog's type list shows A.TXT for *.txt.
    bool ignoreAsciiCase = false;
};

// "-" stands for the standard input; no inputs at all means the standard input too.
// Folders are walked only when recursive: otherwise a folder stays in the list as a
// file, and opening it fails as for any other file that cannot be read.
// In a folder, symbolic links to files are followed; links to folders are not, so
// no walk can loop. A walk passes over our own unfinished outputs (IsTemporaryFileName).
std::vector<Input> ListInputs(const std::vector<std::string>& arguments, const InputListOptions& options);

}  // namespace morvane
