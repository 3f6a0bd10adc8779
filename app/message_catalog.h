#pragma once
// A compiled message catalog (.mo, as msgfmt writes it), read without libintl:
// MinGW has none, and one reader on both systems keeps the two programs' words the
// same. The English text is the key; a message without a translation is its own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class MessageCatalog {
public:
    // An empty catalog: every message stays English.
    MessageCatalog() = default;
    // Nothing when `bytes` is not a well-formed catalog; a damaged file then costs
    // the translation, never the run.
    static std::optional<MessageCatalog> FromBytes(std::string_view bytes);
    static std::optional<MessageCatalog> FromFile(const std::string& utf8Path);

    std::string_view Translate(std::string_view english) const;
    // `singular` is the key; the catalog's plural rule picks among its forms.
    std::string_view TranslatePlural(std::string_view singular, std::string_view plural, std::uint64_t count) const;

private:
    std::map<std::string, std::string, std::less<>> messages_;
    // The forms of a plural message, separated by zero bytes, under its singular.
    std::map<std::string, std::string, std::less<>> plurals_;
    std::string pluralRule_ = "n != 1";
};

// The form a plural rule ("n != 1", "n%10==1 && n%100!=11 ? 0 : ...") picks for
// `count`, as a C expression over n; nothing when the rule does not parse.
std::optional<std::uint64_t> PluralForm(std::string_view rule, std::uint64_t count);

}  // namespace morvane
