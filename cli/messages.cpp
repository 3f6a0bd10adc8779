#include "cli/messages.h"

#include <optional>

#include "app/message_catalog.h"
#include "io/user_language.h"

namespace morvane {

namespace {

// Read once at start, on the main thread, before anything is said.
MessageCatalog& Catalog() {
    static MessageCatalog catalog;
    return catalog;
}

}  // namespace

void UseMessageCatalog(const MessageCatalog& catalog) { Catalog() = catalog; }

void LoadUserMessageCatalog() {
    const std::vector<std::string> languages = UseUserLanguage();
    const std::string folder = MessageCatalogFolder();
    if (folder.empty()) return;
    for (const std::string& language : languages) {
        // English is the text in the code itself: an English user before a Chinese
        // one in LANGUAGE gets it, rather than the next catalog on the list.
        if (language == "en" || language.starts_with("en_")) return;
        const std::string path = folder + "/" + language + "/LC_MESSAGES/morvane-extract.mo";
        if (std::optional<MessageCatalog> catalog = MessageCatalog::FromFile(path)) {
            UseMessageCatalog(*catalog);
            return;
        }
    }
}

std::string_view Tr(std::string_view english) { return Catalog().Translate(english); }

std::string_view TrPlural(std::string_view singular, std::string_view plural, std::uint64_t count) {
    return Catalog().TranslatePlural(singular, plural, count);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9' &&
            text[at + 2] == '}') {
            const std::size_t index = static_cast<std::size_t>(text[at + 1] - '1');
            if (index < values.size()) {
                result += values.begin()[index];
                at += 3;
                continue;
            }
        }
        result += text[at++];
    }
    return result;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += length;
        // East Asian wide and full-width characters: Hangul, CJK and its punctuation,
        // full-width forms, and the supplementary ideographs.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

}  // namespace morvane
