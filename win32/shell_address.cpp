/*
 * Accepts an address only after three checks in order: no unsafe byte anywhere, a scheme before
 * the first colon, and the shape that scheme requires.
 */
#include "win32/shell_address.h"

#include <algorithm>
#include <cctype>

namespace morvane {

namespace {

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsUnsafe(unsigned char c) { return c <= 0x20 || c == 0x7f || c == '"'; }

}  // namespace

bool IsAddressForTheShell(const std::string& address) {
    if (std::any_of(address.begin(), address.end(), [](char c) { return IsUnsafe(static_cast<unsigned char>(c)); }))
        return false;
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos) return false;
    // Compared lower-cased, so "HTTPS:" and "MailTo:" pass too.
    const std::string scheme = LowerAscii(address.substr(0, colon));
    const std::string rest = address.substr(colon + 1);
    if (scheme == "mailto") return rest.size() > 0;
    if (scheme != "http" && scheme != "https") return false;
    // "//" and then a host: the part up to the next "/", "?" or "#" is not empty.
    return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/' && rest[2] != '?' && rest[2] != '#';
}

}  // namespace morvane
