/*
 * Derives catalog names from the C library's locale: LANGUAGE's colon-separated list first, then
 * the name LC_MESSAGES settles on, each cut to language_territory and language; the catalog folder
 * comes from the executable's own path under /proc.
 */
#include "io/user_language.h"

#include <clocale>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

namespace morvane {

namespace {

// "zh_CN.UTF-8@x" gives "zh_CN" and "zh".
void AddCandidates(std::string_view name, std::vector<std::string>& languages) {
    // Encoding and modifier are cut off first; an empty entry, as between two colons, adds
    // nothing.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty()) return;
    languages.emplace_back(name);
    const std::size_t territory = name.find('_');
    if (territory != std::string_view::npos) languages.emplace_back(name.substr(0, territory));
}

}  // namespace

std::vector<std::string> UseUserLanguage() {
    // Characters too: without them the C library would spell its translated reasons
    // in ASCII question marks.
    std::setlocale(LC_CTYPE, "");
    const char* locale = std::setlocale(LC_MESSAGES, "");
    // setlocale gives null when the environment names a locale that is not installed.
    if (!locale) return {};
    const std::string_view name = locale;
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) return {};
    std::vector<std::string> languages;
    // LANGUAGE is read only once the locale proved to be a real one: "de_AT:fr" gives de_AT, de,
    // fr before the locale's own names.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            AddCandidates(rest.substr(0, colon), languages);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    AddCandidates(name, languages);
    return languages;
}

std::string MessageCatalogFolder() {
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    // readlink does not end the text with a null, and a length that fills the whole buffer may be
    // cut short, so that yields no folder.
    if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return {};
    program.resize(static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    // "/usr/bin/morvane" becomes "/usr/bin/../share/locale".
    return program.substr(0, slash) + "/../share/locale";
}

}  // namespace morvane
