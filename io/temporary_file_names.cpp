/*
 * Recognises the hidden working names by shape alone: the prefix, then either six ASCII letters or
 * digits, or sixteen lowercase hexadecimal digits followed by ".tmp".
 */
#include "io/temporary_file_names.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr std::string_view kPrefix = ".morvane-";

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
    if (!name.starts_with(kPrefix)) return false;
    name.remove_prefix(kPrefix.size());
    // ".morvane-a1B2c3" passes here; any other length falls through to the hexadecimal form.
    if (name.size() == 6) return std::all_of(name.begin(), name.end(), IsLetterOrDigit);
    constexpr std::string_view kSuffix = ".tmp";
    return name.size() == 16 + kSuffix.size() && name.ends_with(kSuffix) &&
           std::all_of(name.begin(), name.begin() + 16, IsHexDigit);
}

}  // namespace morvane
