/*
 * Builds catalog names from the user's display language, reading its locale name and splitting it
 * at dashes, and finds the catalog folder beside the running executable.
 */
#include "io/user_language.h"

#include <windows.h>

#include "io/utf16_text.h"

namespace morvane {

std::vector<std::string> UseUserLanguage() {
    // FormatMessageW already speaks the display language; only ours needs choosing.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
    // "zh-CN" (or "zh-Hans-CN") as the catalogs' folders are named: "zh_CN", then "zh".
    std::string tag = Utf8FromUtf16(name);
    std::vector<std::string> languages;
    const std::size_t dash = tag.find('-');
    const std::string language = tag.substr(0, dash);
    if (dash != std::string::npos) {
        const std::size_t last = tag.rfind('-');
        // The part after the last dash is the territory, so "zh-Hans-CN" gives "zh_CN" with the
        // script dropped; a bare "en" gives only "en".
        languages.push_back(language + "_" + tag.substr(last + 1));
    }
    languages.push_back(language);
    return languages;
}

std::string MessageCatalogFolder() {
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length == 0) return {};
        // A length equal to the buffer's size means the path was cut short; the buffer doubles,
        // 260 to 520, and the call runs again.
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    const std::size_t separator = program.find_last_of(L"\\/");
    return Utf8FromUtf16(program.substr(0, separator)) + "\\locale";
}

}  // namespace morvane
