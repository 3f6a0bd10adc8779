/*
 * Reads a compiled message catalog into two maps keyed by the English text, one for plain messages
 * and one for plural ones, plus the plural rule taken from the catalog's header entry.
 * CatalogBytes reads 32-bit words in the byte order the magic word reveals and bounds-checks every
 * string the tables point at, so a damaged offset makes FromBytes give nothing rather than read
 * past the bytes. PluralExpression evaluates the rule for a count, and TranslatePlural uses the
 * result to step through the zero-separated forms. Lookups fall back to the English text whenever
 * a message, form or rule is missing or empty.
 */
#include "app/message_catalog.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace morvane {

namespace {

// The catalog's magic word as read in little-endian order; kSwappedMagic is the same word seen
// when the file was written in the other byte order.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class CatalogBytes {
public:
    explicit CatalogBytes(std::string_view bytes) : bytes_(bytes) {}

    // The first word is read little-endian, since swapped_ starts false; finding the swapped magic
    // means every later word is read big-endian. Any other value, or fewer than four bytes,
    // rejects the catalog.
    bool ReadMagic() {
        const std::optional<std::uint32_t> magic = Word(0);
        if (!magic) return false;
        swapped_ = *magic == kSwappedMagic;
        return swapped_ || *magic == kMagic;
    }

    // Nothing when the four bytes would run past the end. Example: bytes 01 02 03 04 read as
    // 0x04030201, or as 0x01020304 when swapped.
    std::optional<std::uint32_t> Word(std::uint64_t at) const {
        if (at + 4 > bytes_.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[at + (swapped_ ? 3 - i : i)]);
            value |= static_cast<std::uint32_t>(byte) << (8 * i);
        }
        return value;
    }

    // The string that entry `index` of the table at `table` describes.
    std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const {
        // Each entry is a length word then an offset word, 8 bytes apiece; offset plus length is
        // summed in 64 bits, so a huge pair cannot wrap around and pass the bound.
        const std::uint64_t entry = table + 8ull * index;
        const std::optional<std::uint32_t> length = Word(entry);
        const std::optional<std::uint32_t> offset = Word(entry + 4);
        if (!length || !offset || std::uint64_t{*offset} + *length > bytes_.size()) return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};

// The value of "plural=...;" in the catalog's header.
std::optional<std::string> PluralRuleOf(std::string_view header) {
    // plural= is searched for only after the Plural-Forms: line begins, and the value ends at the
    // first semicolon or newline, or at the header's end. Example: "Plural-Forms: nplurals=2;
    // plural=n != 1;" gives "n != 1".
    const std::size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos) return std::nullopt;
    const std::size_t start = header.find("plural=", line);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = header.find_first_of(";\n", start);
    return std::string(header.substr(start + 7, end == std::string_view::npos ? end : end - start - 7));
}

// The C expressions of the Plural-Forms header, by precedence climbing.
class PluralExpression {
public:
    PluralExpression(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

    // The whole text must form one expression: anything left over, such as a stray ")", makes the
    // rule fail.
    std::optional<std::uint64_t> Evaluate() {
        const std::optional<std::uint64_t> value = Conditional();
        Skip();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // Right-associative: both branches must parse before one is picked, so "a ? b : c ? d : e"
    // groups as a ? b : (c ? d : e).
    std::optional<std::uint64_t> Conditional() {
        const std::optional<std::uint64_t> condition = Binary(0);
        if (!condition || !Take("?")) return condition;
        const std::optional<std::uint64_t> yes = Conditional();
        if (!yes || !Take(":")) return std::nullopt;
        const std::optional<std::uint64_t> no = Conditional();
        if (!no) return std::nullopt;
        return *condition ? yes : no;
    }

    // Levels from the loosest: || && (== !=) (< > <= >=) (+ -) (* / %).
    std::optional<std::uint64_t> Binary(int level) {
        // Rows shorter than four are padded with empty entries, which are skipped; the
        // two-character operators come before their one-character prefixes.
        static constexpr std::string_view kOperators[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        // Each level takes its operands from the tighter level and loops, so operators of one
        // level associate to the left: "7 - 2 - 1" gives 4.
        if (static_cast<std::size_t>(level) == std::size(kOperators)) return Unary();
        std::optional<std::uint64_t> left = Binary(level + 1);
        while (left) {
            std::string_view op;
            for (std::string_view candidate : kOperators[level]) {
                if (!candidate.empty() && Take(candidate)) {
                    op = candidate;
                    break;
                }
            }
            if (op.empty()) break;
            const std::optional<std::uint64_t> right = Binary(level + 1);
            if (!right) return std::nullopt;
            const std::uint64_t a = *left, b = *right;
            // Division or remainder by zero makes the whole rule fail rather than trap.
            if ((op == "/" || op == "%") && b == 0) return std::nullopt;
            left = op == "||"   ? a || b
                   : op == "&&" ? a && b
                   : op == "==" ? a == b
                   : op == "!=" ? a != b
                   : op == "<=" ? a <= b
                   : op == ">=" ? a >= b
                   : op == "<"  ? a < b
                   : op == ">"  ? a > b
                   : op == "+"  ? a + b
                   : op == "-"  ? a - b
                   : op == "*"  ? a * b
                   : op == "/"  ? a / b
                                : a % b;
        }
        return left;
    }

    // "!" gives 1 for 0 and 0 otherwise. A number is a run of decimal digits, so any letter but n,
    // or a sign, does not parse.
    std::optional<std::uint64_t> Unary() {
        if (Take("!")) {
            const std::optional<std::uint64_t> value = Unary();
            if (!value) return std::nullopt;
            return *value == 0;
        }
        if (Take("(")) {
            const std::optional<std::uint64_t> value = Conditional();
            if (!value || !Take(")")) return std::nullopt;
            return value;
        }
        if (Take("n")) return n_;
        Skip();
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return std::nullopt;
        std::uint64_t value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') value = value * 10 + (text_[at_++] - '0');
        return value;
    }

    // Blanks, tabs and newlines before a token are skipped, so spacing in the rule is free.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(at_, token.size()) != token) return false;
        // "!" is not the start of "!=", nor "<" of "<=".
        if (token.size() == 1 && (token == "!" || token == "<" || token == ">") && at_ + 1 < text_.size() &&
            text_[at_ + 1] == '=')
            return false;
        at_ += token.size();
        return true;
    }

    void Skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
    }

    std::string_view text_;
    std::uint64_t n_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::uint64_t> PluralForm(std::string_view rule, std::uint64_t count) {
    return PluralExpression(rule, count).Evaluate();
}

std::optional<MessageCatalog> MessageCatalog::FromBytes(std::string_view bytes) {
    CatalogBytes catalog(bytes);
    if (!catalog.ReadMagic()) return std::nullopt;
    const std::optional<std::uint32_t> revision = catalog.Word(4);
    const std::optional<std::uint32_t> count = catalog.Word(8);
    const std::optional<std::uint32_t> originals = catalog.Word(12);
    const std::optional<std::uint32_t> translations = catalog.Word(16);
    // Words 4 to 16 give the revision, the entry count and the offsets of the original and
    // translation tables; a major revision above 1 is refused.
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations) return std::nullopt;

    MessageCatalog result;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> original = catalog.String(*originals, i);
        const std::optional<std::string_view> translation = catalog.String(*translations, i);
        // One entry outside the bytes rejects the whole catalog, not only that entry. The empty
        // original is the header, which supplies nothing but the plural rule.
        if (!original || !translation) return std::nullopt;
        if (original->empty()) {
            if (std::optional<std::string> rule = PluralRuleOf(*translation)) result.pluralRule_ = std::move(*rule);
            continue;
        }
        // A message with a context ("context\x04text") is not one of ours to look up.
        if (original->find('\x04') != std::string_view::npos) continue;
        // A zero byte in the original separates singular from plural. The singular alone is the
        // key, and the translation keeps its forms zero-separated; emplace keeps the first of
        // duplicate keys.
        const std::size_t zero = original->find('\0');
        if (zero == std::string_view::npos) {
            result.messages_.emplace(*original, *translation);
        } else {
            result.plurals_.emplace(original->substr(0, zero), *translation);
        }
    }
    return result;
}

// The UTF-8 bytes go through u8string so the path is decoded as UTF-8. A file that cannot be
// opened, or a failed read, gives nothing.
std::optional<MessageCatalog> MessageCatalog::FromFile(const std::string& utf8Path) {
    std::ifstream file(std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end())), std::ios::binary);
    if (!file) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return FromBytes(bytes);
}

std::string_view MessageCatalog::Translate(std::string_view english) const {
    const auto found = messages_.find(english);
    // An entry whose translation is empty counts as untranslated.
    return found == messages_.end() || found->second.empty() ? english : std::string_view(found->second);
}

std::string_view MessageCatalog::TranslatePlural(std::string_view singular, std::string_view plural,
                                                 std::uint64_t count) const {
    // The English fallback is singular only for 1, whatever the rule. Example: rule "n != 1" and
    // two forms separated by a zero byte; a count of 3 gives form 1, so one zero is skipped and
    // the second form is chosen. A form number past the stored forms, or an empty form, falls back
    // to English.
    const std::string_view english = count == 1 ? singular : plural;
    const auto found = plurals_.find(singular);
    if (found == plurals_.end()) return english;
    const std::optional<std::uint64_t> form = PluralForm(pluralRule_, count);
    if (!form) return english;
    std::string_view forms = found->second;
    for (std::uint64_t i = 0; i < *form; ++i) {
        const std::size_t zero = forms.find('\0');
        if (zero == std::string_view::npos) return english;
        forms.remove_prefix(zero + 1);
    }
    const std::string_view chosen = forms.substr(0, forms.find('\0'));
    return chosen.empty() ? english : chosen;
}

}  // namespace morvane
