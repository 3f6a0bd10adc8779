#pragma once
// Which language the user reads, for the command line's messages, and where the
// catalogs that came with the program are.

#include <string>
#include <vector>

namespace morvane {

// Turns the system's own messages (why a file cannot be read) to the user's language,
// and returns the catalog names to try, best first ("zh_CN", then "zh"): on Linux
// from the locale, as gettext reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; none
// under the C locale or one that is not installed, so that a line never mixes two
// languages); on Windows from the user's display language.
std::vector<std::string> UseUserLanguage();

// The folder holding <language>/LC_MESSAGES/<domain>.mo: share/locale beside the
// program's bin folder (/usr/bin gives /usr/share/locale, and a build folder its
// own), or locale beside the .exe on Windows. UTF-8; empty when the program cannot
// find itself.
std::string MessageCatalogFolder();

}  // namespace morvane
