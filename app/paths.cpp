/*
 * Splits and joins paths by byte search for either separator, and treats a letter and colon at the
 * start as a drive, so both kinds of desktop paths get the same answers.
 */
#include "app/paths.h"

namespace morvane {

namespace {

constexpr const char* kSeparators = "/\\";

bool HasDrive(const Text& path) {
    const auto letter = static_cast<unsigned char>(path.empty() ? 0 : path[0]);
    // The OR with 0x20 folds 'A'–'Z' onto 'a'–'z', so one range test covers both cases; for
    // example, 'C' (0x43) becomes 'c' (0x63).
    return path.size() >= 2 && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && path[1] == ':';
}

}  // namespace

Text ParentFolder(const Text& path) {
    const auto last = path.find_last_of(kSeparators);
    if (last == Text::npos) return HasDrive(path) ? path.substr(0, 2) : Text();
    // The root keeps its separator: the parent of "/b.txt" is "/", not "".
    const bool atRoot = last == 0 || (last == 2 && HasDrive(path));
    return path.substr(0, atRoot ? last + 1 : last);
}

Text NameInFolder(const Text& path) {
    const auto last = path.find_last_of(kSeparators);
    if (last != Text::npos) return path.substr(last + 1);
    return HasDrive(path) ? path.substr(2) : path;
}

bool IsAbsolutePath(const Text& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || HasDrive(path);
}

Text JoinPath(const Text& folder, const Text& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
    // Backslash only when the folder has no forward slash: "C:\a" with "b" gives "C:\a\b", but a
    // mixed "C:\a/x" gives "C:\a/x/b".
    const bool backslashes = folder.find('\\') != Text::npos && folder.find('/') == Text::npos;
    return folder + (backslashes ? '\\' : '/') + name;
}

}  // namespace morvane
