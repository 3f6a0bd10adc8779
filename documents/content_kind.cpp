/*
 * Sorts a file's opening bytes into a ContentKind. The fixed signatures are checked first, then a
 * tar header's checksum, then a MIME header block, and anything else is Text. DetectContentKind is
 * the entry point, and IsMimeHeaderBlock is also usable on its own.
 */
#include "documents/content_kind.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace morvane {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A tar header's checksum: the sum of its 512 bytes with the checksum field itself
// taken as spaces, written in octal. "ustar" alone could be typed at offset 257.
bool IsTarHeader(std::string_view head) {
    // A tar header is one full 512-byte block, so a shorter head cannot be checked and is not tar.
    if (head.size() < 512) return false;
    const std::string_view magic = head.substr(257, 6);
    if (magic != std::string_view("ustar\0", 6) && magic != "ustar ") return false;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 512; ++i) {
        // The eight checksum bytes at 148..155 are summed as spaces, as the writer summed them.
        // The total is at most 512 × 255 = 130560, so it cannot overflow.
        sum += (i >= 148 && i < 156) ? std::uint32_t{' '} : static_cast<unsigned char>(head[i]);
    }
    std::uint32_t stored = 0;
    bool anyDigit = false;
    // The stored field is octal digits, maybe after blanks, and ended by a space or NUL. For
    // example, "0012345\0" gives octal 12345 = 5349. Any other byte means this is not a tar
    // header.
    for (std::size_t i = 148; i < 156; ++i) {
        const char c = head[i];
        if (c >= '0' && c <= '7') {
            stored = stored * 8 + static_cast<std::uint32_t>(c - '0');
            anyDigit = true;
        } else if (c == ' ' || c == '\0') {
            if (anyDigit) break;
        } else {
            return false;
        }
    }
    return anyDigit && stored == sum;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Walks the head line by line until the first empty line, which decides. For "MIME-Version:
// 1.0\r\nContent-Type: text/plain\r\n\r\n", both flags are set, and the third line is empty once
// its '\r' is dropped, so the result is true.
bool IsMimeHeaderBlock(std::string_view head) {
    bool version = false;
    bool type = false;
    bool first = true;
    std::size_t at = 0;
    while (at < head.size()) {
        const std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) return false;  // the block does not end within the bytes looked at
        std::string_view line = head.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // An empty first line means there were no headers at all.
        if (line.empty()) return !first && version && type;
        if (line.front() == ' ' || line.front() == '\t') {
            if (first) return false;  // a continuation needs a header before it
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line with no colon, or one starting with a colon, is no header field, so the whole
        // head is not MIME.
        if (colon == 0 || colon == std::string_view::npos) return false;
        const std::string_view name = line.substr(0, colon);
        // RFC 5322's field names: printable ASCII without the colon or space.
        if (!std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; })) return false;
        if (EqualsIgnoringCase(name, "MIME-Version")) version = true;
        if (EqualsIgnoringCase(name, "Content-Type")) type = true;
        first = false;
    }
    // Running out of bytes before the empty line gives false, even if both headers were seen.
    return false;
}

ContentKind DetectContentKind(std::string_view head) {
    using namespace std::string_view_literals;
    if (StartsWith(head, "PK\x03\x04"sv) || StartsWith(head, "PK\x05\x06"sv) || StartsWith(head, "PK\x07\x08PK"sv)) {
        return ContentKind::Zip;
    }
    if (StartsWith(head, "7z\xBC\xAF\x27\x1C"sv)) return ContentKind::SevenZip;
    if (StartsWith(head, "\x1F\x8B\x08"sv)) return ContentKind::Gzip;
    if (head.size() >= 10 && StartsWith(head, "BZh"sv) && head[3] >= '1' && head[3] <= '9' &&
        head.substr(4, 6) == "\x31\x41\x59\x26\x53\x59"sv) {
        return ContentKind::Bzip2;
    }
    // The literal is split so that the hex escape does not take the following '7' as one more hex
    // digit.
    if (StartsWith(head,
                   "\xFD"
                   "7zXZ\0"sv))
        return ContentKind::Xz;
    if (StartsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) return ContentKind::CompoundFile;
    if (IsTarHeader(head)) return ContentKind::Tar;
    if (IsMimeHeaderBlock(head)) return ContentKind::Mime;
    return ContentKind::Text;
}

}  // namespace morvane
