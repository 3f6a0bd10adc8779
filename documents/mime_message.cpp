/*
 * Splits a MIME message or web archive into its parts and hands the readable ones to a
 * DocumentWalk. MimeReader cuts the source into lines of bounded length. ReadEntity reads each
 * entity's headers, recurses into multipart parts and embedded messages, and wraps each leaf body
 * in a Body that undoes quoted-printable or base64 and passes HTML through HtmlTextDecoder as the
 * walk reads it. All of these share one line buffer, a stack of open boundaries and a single
 * put-back slot. Through that slot, the line that ended a body or header block returns to the
 * multipart loop that owns its boundary. A false answer from the walk unwinds every level and ends
 * reading.
 */
#include "documents/mime_message.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "documents/document_walk.h"
#include "documents/mime_decoders.h"

namespace morvane {

namespace {

// Bytes asked of the source per refill. Before a refill fewer than kLongestLine unread bytes
// remain, so the buffer stays under the sum of the two.
constexpr std::size_t kReadSize = std::size_t{64} << 10;
// A line longer than this comes in pieces; a boundary is looked for only at a
// line's start, so a hostile line without end costs no memory.
constexpr std::size_t kLongestLine = std::size_t{64} << 10;
// Headers beyond this are not kept: only the content headers matter, and they come
// early.
constexpr std::size_t kMostHeaderBytes = std::size_t{64} << 10;
// Multipart and message/rfc822 nesting is not entered beyond this depth; such an entity is read as
// a leaf body instead.
constexpr int kDeepest = 16;

// The cast through unsigned char avoids passing a negative char to std::tolower, which is
// undefined; header names and values are compared in lower case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// Strips spaces, tabs, CR and LF at both ends, and a view of only those characters gives an empty
// view. The result points into the argument, so it must not outlive it.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A part with no Content-Type, or an empty one, keeps text/plain and is read as plain text;
// boundary stays empty unless a boundary parameter is found.
struct ContentType {
    std::string type = "text/plain";
    std::string boundary;
};

// "multipart/related; type=\"text/html\"; boundary=\"----=_NextPart\"".
ContentType ParseContentType(std::string_view value) {
    // On the example above, the type is the lower-cased text before the first semicolon,
    // multipart/related. The type parameter then yields text/html and is ignored; boundary yields
    // ----=_NextPart, whose own '=' survives because a quoted value runs to its closing quote.
    ContentType parsed;
    const std::size_t semicolon = value.find(';');
    const std::string type = Lower(Trim(value.substr(0, semicolon)));
    if (!type.empty()) parsed.type = type;
    std::size_t at = semicolon;
    while (at != std::string_view::npos && at < value.size()) {
        std::string_view rest = value.substr(at + 1);
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) break;
        const std::string name = Lower(Trim(rest.substr(0, equals)));
        rest = rest.substr(equals + 1);
        const std::size_t lead = rest.find_first_not_of(" \t");
        std::string text;
        std::size_t used = 0;
        if (lead != std::string_view::npos && rest[lead] == '"') {
            const std::size_t close = rest.find('"', lead + 1);
            // An unclosed quote takes the rest of the value, since a count of npos reaches the
            // end.
            text = std::string(rest.substr(lead + 1, close == std::string_view::npos ? close : close - lead - 1));
            used = close == std::string_view::npos ? rest.size() : close + 1;
        } else {
            // An unquoted value ends at the next semicolon and is trimmed. Names are lower-cased
            // but values keep their case, because boundaries are compared byte for byte.
            const std::size_t end = rest.find(';');
            text = std::string(Trim(rest.substr(0, end)));
            used = end == std::string_view::npos ? rest.size() : end;
        }
        if (name == "boundary") parsed.boundary = text;
        // The search resumes after the value, so a semicolon inside a quoted value does not start
        // a new parameter.
        const std::size_t next = rest.find(';', used);
        if (next == std::string_view::npos) break;
        // rest is a view into value, so the pointer difference gives the semicolon's position in
        // value for the next pass.
        at = static_cast<std::size_t>(rest.data() + next - value.data());
    }
    return parsed;
}

// Reads a MIME stream through one line buffer that header reading, multipart loops and bodies pull
// from in turn, so the stream position carries from each to the next.
class MimeReader {
public:
    MimeReader(ByteSource& source, DocumentWalk& walk) : source_(source), walk_(walk) {}

    // Reads one entity (headers, then body) that ends at a boundary of an enclosing
    // multipart or at the end. False when the walk must stop.
    bool ReadEntity(int depth);

private:
    class Body;

    // The next line, or a piece of it; false at the end.
    bool NextLine(std::string& line, bool& atLineStart);
    // Which enclosing boundary the line is, innermost counting from the end of
    // boundaries_; nothing when it is none.
    struct BoundaryLine {
        std::size_t level;
        bool closing;
    };
    std::optional<BoundaryLine> AsBoundary(std::string_view line) const;
    // The line that ended the last body, looked at again by the multipart it ends.
    bool TakeLine(std::string& line, bool& atLineStart);

    ByteSource& source_;
    DocumentWalk& walk_;
    // Bytes read but not yet returned start at at_; consumed bytes are erased only when more must
    // be read.
    std::string buffer_;
    std::size_t at_ = 0;
    // Set once the source returns no bytes or fails; whatever remains in buffer_ is then handed
    // out as it is.
    bool ended_ = false;
    // Tells whether the previous piece ended with a newline, which makes the next piece a line
    // start; only line starts can be boundaries or header lines.
    bool lastPieceEndedLine_ = true;
    // Boundaries of the open multiparts, outermost first. A multipart pushes its boundary after
    // reading its headers and pops it when its loop ends.
    std::vector<std::string> boundaries_;
    // Holds at most one boundary line that ended a header block or body, for the multipart loop
    // that owns it to read next.
    std::optional<std::string> putBack_;
};

// Returns a whole line with its newline when one ends within kLongestLine bytes. Otherwise it
// returns a kLongestLine piece, or the unterminated tail once the source has ended. A 150 KiB line
// thus comes as two 64 KiB pieces and then the last 22 KiB with its newline, the later two marked
// as not at a line start.
bool MimeReader::NextLine(std::string& line, bool& atLineStart) {
    atLineStart = lastPieceEndedLine_;
    line.clear();
    while (true) {
        const std::size_t newline = buffer_.find('\n', at_);
        // A newline kLongestLine or more bytes away does not count; the line is cut at
        // kLongestLine instead.
        if (newline != std::string::npos && newline - at_ < kLongestLine) {
            line.assign(buffer_, at_, newline + 1 - at_);
            at_ = newline + 1;
            lastPieceEndedLine_ = true;
            return true;
        }
        if (buffer_.size() - at_ >= kLongestLine || (ended_ && at_ < buffer_.size())) {
            const std::size_t count = std::min(kLongestLine, buffer_.size() - at_);
            line.assign(buffer_, at_, count);
            at_ += count;
            lastPieceEndedLine_ = false;
            return true;
        }
        if (ended_) return false;
        // Dropping consumed bytes before each read keeps the buffer under kLongestLine plus
        // kReadSize bytes.
        buffer_.erase(0, at_);
        at_ = 0;
        const std::size_t before = buffer_.size();
        buffer_.resize(before + kReadSize);
        const ReadResult got = source_.Read(buffer_.data() + before, kReadSize);
        buffer_.resize(before + got.count);
        // A failed read is reported to the walk and then treated as the end, so the bytes read
        // before it are still returned.
        if (!got.status) walk_.Problem(got.status.reason());
        if (got.count == 0 || !got.status) ended_ = true;
    }
}

// A put-back line is always a boundary that was found at a line start, so it is returned as one.
bool MimeReader::TakeLine(std::string& line, bool& atLineStart) {
    if (putBack_) {
        line = std::move(*putBack_);
        putBack_.reset();
        atLineStart = true;
        return true;
    }
    return NextLine(line, atLineStart);
}

// Tries the innermost boundary first. A match needs --, the boundary, an optional -- marking it
// closing, and nothing but whitespace after. With boundary b, --b opens a part, --b-- closes the
// multipart, and --bc is no boundary at that level.
std::optional<MimeReader::BoundaryLine> MimeReader::AsBoundary(std::string_view line) const {
    if (!line.starts_with("--")) return std::nullopt;
    for (std::size_t level = boundaries_.size(); level-- > 0;) {
        const std::string& boundary = boundaries_[level];
        if (line.substr(2, boundary.size()) != boundary) continue;
        std::string_view rest = line.substr(2 + boundary.size());
        const bool closing = rest.starts_with("--");
        if (closing) rest.remove_prefix(2);
        if (!Trim(rest).empty()) continue;
        return BoundaryLine{level, closing};
    }
    return std::nullopt;
}

// A leaf part's body, decoded, up to the boundary that ends it.
class MimeReader::Body final : public ByteSource {
public:
    // AsIs covers every Content-Transfer-Encoding other than quoted-printable and base64,
    // including none at all.
    enum class Encoding { AsIs, QuotedPrintable, Base64 };
    Body(MimeReader& reader, Encoding encoding, bool html) : reader_(reader), encoding_(encoding), html_(html) {}

    // Advances line by line until decoded bytes are waiting or the body has ended, since a line
    // can decode to nothing. A count of zero means the body is over.
    ReadResult Read(char* buffer, std::size_t size) override {
        while (taken_ == decoded_.size() && !ended_) {
            decoded_.clear();
            taken_ = 0;
            Advance();
        }
        const std::size_t count = std::min(size, decoded_.size() - taken_);
        std::memcpy(buffer, decoded_.data() + taken_, count);
        taken_ += count;
        return ReadResult{count};
    }
    // The length is not known until the ending boundary is met.
    std::optional<std::uint64_t> Size() const override { return std::nullopt; }

    // Reads and discards the rest of the body, so the shared reader stops at the boundary that
    // ends it.
    void Drain() {
        char sink[4096];
        while (Read(sink, sizeof sink).count != 0) {
        }
    }

private:
    // Consumes one line. The end of input or a boundary ends the body, and the boundary is put
    // back for the multipart loop; any other line is decoded and appended to decoded_.
    void Advance() {
        std::string line;
        bool atLineStart = true;
        std::string raw;
        if (!reader_.TakeLine(line, atLineStart)) {
            ended_ = true;
        } else if (atLineStart && reader_.AsBoundary(line)) {
            reader_.putBack_ = std::move(line);
            ended_ = true;
        } else {
            // The line end before a boundary belongs to the boundary; a line end in
            // the text does no harm to keep.
            switch (encoding_) {
                case Encoding::AsIs:
                    raw = std::move(line);
                    break;
                case Encoding::QuotedPrintable:
                    quotedPrintable_.Decode(line, raw);
                    break;
                case Encoding::Base64:
                    base64_.Decode(line, raw);
                    break;
            }
        }
        // The finishers run once, on the call that ends the body, to flush what the
        // quoted-printable and HTML decoders still hold; base64 gets no finishing call.
        if (ended_ && encoding_ == Encoding::QuotedPrintable) quotedPrintable_.Finish(raw);
        if (html_) {
            html_text_.Decode(raw, decoded_);
            if (ended_) html_text_.Finish(decoded_);
        } else {
            decoded_ += raw;
        }
    }

    MimeReader& reader_;
    const Encoding encoding_;
    const bool html_;
    QuotedPrintableDecoder quotedPrintable_;
    Base64Decoder base64_;
    HtmlTextDecoder html_text_;
    // Decoded bytes waiting for Read, of which taken_ have been copied out; both are reset only
    // once every byte has been taken.
    std::string decoded_;
    std::size_t taken_ = 0;
    bool ended_ = false;
};

// Collects the headers first. A multipart then loops over its parts, message/rfc822 reads its
// embedded entity, and anything else becomes a Body offered to the walk. Returns false only when
// the walk asks to stop, which unwinds every enclosing call.
bool MimeReader::ReadEntity(int depth) {
    // Headers, unfolded, up to the empty line (or a boundary, in a broken part).
    std::string contentType;
    std::string transferEncoding;
    std::string current;
    std::size_t headerBytes = 0;
    // Stores the header gathered in current if it is one of the two content headers and the first
    // of its name; text with no colon is dropped.
    const auto endHeader = [&] {
        const std::size_t colon = current.find(':');
        if (colon != std::string::npos) {
            const std::string name = Lower(Trim(std::string_view(current).substr(0, colon)));
            const std::string_view value = Trim(std::string_view(current).substr(colon + 1));
            if (name == "content-type" && contentType.empty()) contentType = value;
            if (name == "content-transfer-encoding" && transferEncoding.empty()) transferEncoding = Lower(value);
        }
        current.clear();
    };
    std::string line;
    bool atLineStart = true;
    while (true) {
        if (!TakeLine(line, atLineStart)) {
            endHeader();
            return true;
        }
        if (atLineStart && AsBoundary(line)) {
            putBack_ = std::move(line);
            endHeader();
            return true;
        }
        // A blank line at a line start ends the headers. Pieces of an overlong line are counted
        // toward headerBytes but never stored.
        if (atLineStart && Trim(line).empty()) break;
        // Folded lines are joined after trimming with nothing between. Content-Type:
        // multipart/mixed; followed by a tab-indented boundary="x" becomes
        // multipart/mixed;boundary="x", which ParseContentType still reads.
        if (atLineStart && (line.front() == ' ' || line.front() == '\t')) {
            if (headerBytes < kMostHeaderBytes) current += Trim(line);
        } else if (atLineStart) {
            endHeader();
            // Once kMostHeaderBytes have been seen, current stays empty after each endHeader, so
            // later headers are dropped.
            if (headerBytes < kMostHeaderBytes) current = Trim(line);
        }
        headerBytes += line.size();
    }
    endHeader();

    const ContentType type = ParseContentType(contentType);
    // A multipart without a boundary, or one nested too deeply, falls through and is read as a
    // leaf body.
    if (type.type.starts_with("multipart/") && !type.boundary.empty() && depth < kDeepest) {
        boundaries_.push_back(type.boundary);
        const std::size_t level = boundaries_.size() - 1;
        // Starts false so the preamble before the first boundary is skipped.
        bool inPart = false;
        while (true) {
            // Each part ends at the next boundary of this multipart or an enclosing one, and puts
            // that line back for the TakeLine below.
            if (inPart && !ReadEntity(depth + 1)) return false;
            if (!TakeLine(line, atLineStart)) break;
            const std::optional<BoundaryLine> boundary = atLineStart ? AsBoundary(line) : std::nullopt;
            if (!boundary) continue;  // the preamble, or the epilogue
            // Levels index boundaries_, so a lower level is an outer multipart.
            if (boundary->level < level) {
                putBack_ = std::move(line);  // an enclosing part ends this one too
                break;
            }
            if (boundary->level == level && boundary->closing) {
                inPart = false;  // what follows, up to an enclosing boundary, is epilogue
                continue;
            }
            // A non-closing boundary of this multipart starts the next part.
            inPart = boundary->level == level;
        }
        // Popped on every exit except the stop return, after which the reader is no longer used.
        boundaries_.pop_back();
        return true;
    }
    // The embedded message's headers and body are read as a fresh entity; this part's transfer
    // encoding is not applied to it.
    if (type.type == "message/rfc822" && depth < kDeepest) return ReadEntity(depth + 1);

    const Body::Encoding encoding = transferEncoding == "quoted-printable" ? Body::Encoding::QuotedPrintable
                                    : transferEncoding == "base64"         ? Body::Encoding::Base64
                                                                           : Body::Encoding::AsIs;
    const bool html = type.type == "text/html";
    // Body takes its lines from this reader, so nothing else reads lines until it is drained.
    Body body(*this, encoding, html);
    bool go = true;
    // Plain and HTML text go to the walk as text; other text, image, audio and video parts are not
    // offered to the walk, only drained.
    if (type.type == "text/plain" || html) {
        go = walk_.Hand(body);
    } else if (!type.type.starts_with("text/") && !type.type.starts_with("image/") &&
               !type.type.starts_with("audio/") && !type.type.starts_with("video/")) {
        // An attachment: read when it is a document or an archive, never as text.
        go = walk_.Read(body, false);
    }
    // Skips whatever the walk left unread, so the next line is the boundary that ends this part;
    // when the walk stopped, reading ends here.
    if (go) body.Drain();
    return go;
}

}  // namespace

// Reads the whole stream as one top-level entity, so a message with no Content-Type is read as a
// single plain-text body.
bool ReadMimeMessage(ByteSource& source, DocumentWalk& walk) {
    MimeReader reader(source, walk);
    return reader.ReadEntity(0);
}

}  // namespace morvane
