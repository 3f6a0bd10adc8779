#pragma once
// The decoders a MIME part needs, each taking its input in pieces of any size and
// keeping what a piece cut short for the next: quoted-printable, base64, and the
// text of HTML. Small enough to keep here rather than take a mail library along.

#include <string>
#include <string_view>

namespace morvane {

// RFC 2045's quoted-printable: "=XX" is a byte, "=" at a line's end joins the line
// to the next (the soft break that may cut a number in two). A "=" followed by
// anything else stays as it is, as mail readers show it.
class QuotedPrintableDecoder {
public:
    void Decode(std::string_view input, std::string& output);
    void Finish(std::string& output);

private:
    std::string held_;  // "=" and what followed it so far
};

// Base64; characters outside the alphabet (line ends, spaces) are passed over, and
// the padding ends a group.
class Base64Decoder {
public:
    void Decode(std::string_view input, std::string& output);

private:
    unsigned bits_ = 0;
    int count_ = 0;
};

// What a browser shows of HTML, as text: tags become nothing, or a line end where
// they start a new block (a paragraph, a cell, a line break), so that "<td>123</td>
// <td>45</td>" stays two numbers while "<b>123</b>45" is one. Scripts, styles and
// comments are not shown; character references are decoded to UTF-8.
class HtmlTextDecoder {
public:
    void Decode(std::string_view input, std::string& output);
    void Finish(std::string& output);

private:
    enum class State { Text, Tag, Quoted, Comment, Reference };
    void EndTag(std::string& output);
    void EndReference(std::string& output, bool terminated);

    State state_ = State::Text;
    std::string tag_;
    char quote_ = 0;
    std::string reference_;
    std::string skipUntil_;  // "script" or "style": their content is not text
};

}  // namespace morvane
