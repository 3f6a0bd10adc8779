/*
 * Three streaming decoders that keep their state between Decode calls, so input may be cut at any
 * byte. Quoted-printable keeps an unfinished escape, base64 keeps its leftover bits, and the HTML
 * decoder keeps its place in a tag, a quoted value, a comment or a character reference. Decode
 * only appends to output, and Finish flushes what the last piece left pending.
 */
#include "documents/mime_decoders.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace morvane {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Both the standard and the URL-safe alphabets map to the same values; -1 marks a character to
// skip.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // '-' and '_': the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
}

void AppendUtf8(std::uint32_t code, std::string& output) {
    // NUL, values past U+10FFFF and surrogates become U+FFFD. For example, 0xE9 takes the two-byte
    // branch: C0|3 gives C3 and 80|29 gives A9.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        output += static_cast<char>(code);
    } else if (code < 0x800) {
        output += static_cast<char>(0xC0 | (code >> 6));
        output += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        output += static_cast<char>(0xE0 | (code >> 12));
        output += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | (code >> 18));
        output += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        output += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// The elements after which a line end is written. Matching is exact, so the name must already be
// lowercase.
bool StartsBlock(std::string_view name) {
    static constexpr std::string_view kBlocks[] = {
        "address",  "article",    "aside",  "blockquote", "br",    "caption", "dd",       "div",    "dl", "dt",
        "fieldset", "figcaption", "figure", "footer",     "form",  "h1",      "h2",       "h3",     "h4", "h5",
        "h6",       "header",     "hr",     "li",         "main",  "nav",     "ol",       "option", "p",  "pre",
        "section",  "table",      "tbody",  "td",         "tfoot", "th",      "thead",    "title",  "tr", "ul",
        "body",     "head",       "html",   "img",        "input", "select",  "textarea", "button"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

}  // namespace

void QuotedPrintableDecoder::Decode(std::string_view input, std::string& output) {
    for (const char c : input) {
        // Outside an escape, bytes pass straight through, and '=' opens an escape.
        if (held_.empty()) {
            if (c == '=') {
                held_ = "=";
            } else {
                output += c;
            }
            continue;
        }
        // "=", maybe spaces the sender left, then the line end: a soft break.
        const bool blanksSoFar = held_.find_first_not_of("= \t\r") == std::string::npos;
        if (blanksSoFar && c == '\n') {
            held_.clear();
            continue;
        }
        // Blanks after '=' are held in case a line end follows. After 80 held bytes they no longer
        // count as padding, and the held text is shown.
        if (blanksSoFar && (c == ' ' || c == '\t' || c == '\r') && held_.size() < 80) {
            held_ += c;
            continue;
        }
        // The first hex digit after '=' is held until the second decides, so "=4" and then "1" in
        // the next piece still give 'A'.
        if (held_.size() == 1 && HexValue(c) >= 0) {
            held_ += c;
            continue;
        }
        // held_[1] is checked because held_ may be "= " at size 2. Only a real pair of hex digits,
        // in either case, makes a byte.
        if (held_.size() == 2 && HexValue(held_[1]) >= 0 && HexValue(c) >= 0) {
            output += static_cast<char>(HexValue(held_[1]) * 16 + HexValue(c));
            held_.clear();
            continue;
        }
        // Not an escape after all: shown as written, and this character may start
        // one of its own.
        output += held_;
        held_.clear();
        if (c == '=') {
            held_ = "=";
        } else {
            output += c;
        }
    }
}

// Called after the last piece. A leftover "=4" is shown as written, "=" plus blanks is dropped,
// and held_ ends empty.
void QuotedPrintableDecoder::Finish(std::string& output) {
    // "=" at the very end joins with nothing; spaces after it were the sender's.
    if (held_.find_first_not_of("= \t\r") != std::string::npos) output += held_;
    held_.clear();
}

void Base64Decoder::Decode(std::string_view input, std::string& output) {
    for (const char c : input) {
        // Padding drops the partial group, so the next characters start a new group, and
        // concatenated padded blocks each decode as they would alone.
        if (c == '=') {
            bits_ = 0;
            count_ = 0;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0) continue;
        // Each character adds six bits, and once eight or more are held the top eight become a
        // byte. For "TWE": T=19 and W=22 give 12 bits, of which the top eight are 0x4D; E=4 then
        // joins the 4 bits left to make 0x61.
        bits_ = (bits_ << 6) | static_cast<unsigned>(value);
        count_ += 6;
        if (count_ >= 8) {
            count_ -= 8;
            output += static_cast<char>((bits_ >> count_) & 0xFF);
        }
        // Only the bits not yet written are kept, so bits_ never grows past a few bits.
        bits_ &= (1u << count_) - 1;
    }
}

void HtmlTextDecoder::Decode(std::string_view input, std::string& output) {
    for (const char c : input) {
        switch (state_) {
            case State::Text:
                // '<' opens a tag even inside a script or style, since only a tag can end the
                // skipping.
                if (c == '<') {
                    state_ = State::Tag;
                    tag_.clear();
                } else if (!skipUntil_.empty()) {
                    // inside a script or style: nothing shown
                } else if (c == '&') {
                    state_ = State::Reference;
                    reference_.clear();
                } else {
                    output += c;
                }
                break;
            case State::Tag:
                if (c == '>') {
                    EndTag(output);
                    state_ = State::Text;
                } else if ((c == '"' || c == '\'') && tag_.find_first_of(" \t\r\n") != std::string::npos) {
                    quote_ = c;
                    state_ = State::Quoted;
                } else {
                    // Only the first 64 bytes are kept, which is enough for the name EndTag needs.
                    if (tag_.size() < 64) tag_ += c;
                    // Once the tag reads "!--" it is a comment, and tag_ becomes a three-byte
                    // window that waits for "-->".
                    if (tag_ == "!--") {
                        state_ = State::Comment;
                        tag_.clear();
                    }
                }
                break;
            case State::Quoted:
                if (c == quote_) state_ = State::Tag;
                break;
            case State::Comment:
                tag_ += c;
                // Keeping only the last three characters finds "-->" however long the comment is,
                // even across pieces.
                if (tag_.size() > 3) tag_.erase(0, tag_.size() - 3);
                if (tag_ == "-->") state_ = State::Text;
                break;
            case State::Reference:
                if (c == ';') {
                    EndReference(output, true);
                    state_ = State::Text;
                } else if (std::isalnum(static_cast<unsigned char>(c)) || (c == '#' && reference_.empty())) {
                    reference_ += c;
                    if (reference_.size() > 32) {
                        EndReference(output, false);
                        state_ = State::Text;
                    }
                } else {
                    // Any other character ends the reference unterminated; the reference is
                    // written back and the character is handled as text, so "a & b" stays as
                    // written.
                    EndReference(output, false);
                    state_ = State::Text;
                    if (c == '<') {
                        state_ = State::Tag;
                        tag_.clear();
                    } else {
                        output += c;
                    }
                }
                break;
        }
    }
}

void HtmlTextDecoder::Finish(std::string& output) {
    // A reference cut off by the end of input is written back as text, while an unfinished tag or
    // comment is dropped.
    if (state_ == State::Reference) EndReference(output, false);
    state_ = State::Text;
}

void HtmlTextDecoder::EndTag(std::string& output) {
    // tag_ holds what came between '<' and '>', without quoted values. For example, "/TD class=x"
    // gives closing with the name "td".
    std::string_view tag(tag_);
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    const std::size_t end = tag.find_first_of(" \t\r\n/");
    const std::string name = Lower(tag.substr(0, end));
    // While skipping, only the matching closing tag counts; every other tag, blocks included, adds
    // nothing.
    if (!skipUntil_.empty()) {
        if (closing && name == skipUntil_) skipUntil_.clear();
        return;
    }
    if (!closing && (name == "script" || name == "style")) {
        skipUntil_ = name;
        return;
    }
    // Opening and closing block tags both add a line end, so "<td>1</td><td>2</td>" gives
    // "\n1\n\n2\n".
    if (StartsBlock(name)) output += '\n';
}

void HtmlTextDecoder::EndReference(std::string& output, bool terminated) {
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"},   {"lt", "<"},          {"gt", ">"},       {"quot", "\""},  {"apos", "'"},
        {"nbsp", " "},  {"ensp", " "},        {"emsp", " "},     {"thinsp", " "}, {"ndash", "-"},
        {"mdash", "-"}, {"middot", "\u00B7"}, {"copy", "\u00A9"}};
    // Decimal "#233" and hex "#xE9" both give U+00E9. Capping at 0x110000 prevents overflow and
    // makes AppendUtf8 write U+FFFD.
    if (reference_.starts_with('#')) {
        std::uint32_t code = 0;
        bool digits = false;
        const bool hex = reference_.size() > 1 && (reference_[1] == 'x' || reference_[1] == 'X');
        for (std::size_t i = hex ? 2 : 1; i < reference_.size(); ++i) {
            const int value =
                hex ? HexValue(reference_[i])
                    : (std::isdigit(static_cast<unsigned char>(reference_[i])) ? reference_[i] - '0' : -1);
            if (value < 0) break;
            digits = true;
            code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value), 0x110000);
        }
        // With no digits, as in "#" or "#x" alone, nothing is decoded and the text is written
        // back.
        if (digits) {
            AppendUtf8(code, output);
            return;
        }
    } else {
        // Names are matched case-sensitively, so "&AMP;" is not decoded.
        for (const auto& [name, text] : kNamed) {
            if (reference_ == name) {
                output += text;
                return;
            }
        }
    }
    // An unrecognized reference is written as it came, with its ';' only when one ended it.
    output += '&';
    output += reference_;
    if (terminated) output += ';';
}

}  // namespace morvane
