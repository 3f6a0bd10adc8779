/*
 * Turns one file into text parts. Read looks at up to kContentKindBytes of the file's start and
 * picks a ContentKind. It then either hands text to the handler or sends the file to the archive,
 * compound file or MIME reader, and those readers call back into Read for each member.
 * ReplaySource puts the bytes already read back in front of the rest, so each reader sees the
 * stream from its start. Inside keeps path_ naming the current member, depth_ limits nesting, and
 * Problem keeps the first failure for the DocumentResult.
 */
#include "documents/document_reader.h"

#include "documents/archive_reader.h"
#include "documents/byte_sources.h"
#include "documents/compound_file.h"
#include "documents/document_problems.h"
#include "documents/document_walk.h"
#include "documents/mime_message.h"

namespace morvane {

namespace {

// An archive in an archive in an archive... each level costs a reader and a buffer;
// real files nest two or three deep.
constexpr int kDeepest = 8;

}  // namespace

// Adds "/name", with no slash at the top level, and saves the old length so the destructor can cut
// path_ back to it. Insides must therefore end in the reverse order of their creation, which
// scoping gives.
DocumentWalk::Inside::Inside(DocumentWalk& walk, std::string_view name) : walk_(walk), length_(walk.path_.size()) {
    if (!walk_.path_.empty()) walk_.path_ += '/';
    walk_.path_ += ShownName(name);
}

DocumentWalk::Inside::~Inside() { walk_.path_.resize(length_); }

bool DocumentWalk::Read(ByteSource& source, bool textToo) {
    std::string head(kContentKindBytes, '\0');
    ReadResult got = ReadFully(source, head.data(), head.size());
    head.resize(got.count);
    // A failed read is recorded, but true lets the walk go on with other members.
    if (!got.status) {
        Problem(got.status.reason());
        return true;
    }
    const ContentKind kind = DetectContentKind(head);
    if (kind == ContentKind::Text && !textToo) return true;
    ReplaySource whole(std::move(head), source);
    if (kind == ContentKind::Text) return Hand(whole);
    // depth_ counts only container levels, the file itself being the first. The ninth nested
    // container is reported instead of read, while text is handed over at any depth.
    if (depth_ >= kDeepest) {
        Problem(problems::kTooDeep);
        return true;
    }
    // Decrementing after ReadAs restores the level for the next sibling member.
    ++depth_;
    const bool go = ReadAs(kind, whole);
    --depth_;
    return go;
}

bool DocumentWalk::ReadAs(ContentKind kind, ByteSource& source) {
    switch (kind) {
        case ContentKind::Zip:
        case ContentKind::SevenZip:
        case ContentKind::CompoundFile: {
            // Zip, 7z and compound files need to seek, so one reader is chosen and run on either
            // the source or a spooled copy of it.
            const auto read = [kind, this](ByteSource& seekable) {
                return kind == ContentKind::CompoundFile ? ReadCompoundFile(seekable, *this)
                                                         : ReadArchive(seekable, kind, *this);
            };
            if (source.Seek(0)) return read(source);
            SpoolResult spooled = Spool(source);
            if (!spooled.status) {
                Problem(spooled.status.reason());
                return true;
            }
            // A good status with no copy is taken to mean the size limit was passed.
            if (!spooled.copy) {
                Problem(problems::kTooLarge);
                return true;
            }
            return read(*spooled.copy);
        }
        case ContentKind::Gzip:
        case ContentKind::Bzip2:
        case ContentKind::Xz:
        case ContentKind::Tar:
            // These formats are read straight through, without seeking.
            return ReadArchive(source, kind, *this);
        case ContentKind::Mime:
            return ReadMimeMessage(source, *this);
        case ContentKind::Text:
            break;
    }
    return Hand(source);
}

bool DocumentWalk::Hand(ByteSource& part) {
    // The handler's false is kept in result_.stopped and is returned up through every reader.
    if (eachPart_(part, path_)) return true;
    result_.stopped = true;
    return false;
}

void DocumentWalk::Problem(std::string_view message) {
    // Only the first problem, and the path where it arose, are kept.
    if (!result_.problem.empty()) return;
    result_.problem = std::string(message);
    result_.inside = path_;
}

DocumentResult DocumentWalk::Result() && { return std::move(result_); }

// Decodes UTF-8 by its lead byte, 1 to 4 bytes long; leads 80..C1 and F5..FF are invalid. For
// example, "\xC3\xA9" is kept, while a lone "\xC3" at the end becomes one '?' and the scan moves
// on by one byte.
std::string ShownName(std::string_view name) {
    std::string shown;
    std::size_t i = 0;
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        std::size_t length = byte < 0x80                   ? 1
                             : byte >= 0xC2 && byte < 0xE0 ? 2
                             : byte >= 0xE0 && byte < 0xF0 ? 3
                             : byte >= 0xF0 && byte < 0xF5 ? 4
                                                           : 0;
        bool valid = length != 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) {
            shown += '?';
            ++i;
            continue;
        }
        const std::string_view character = name.substr(i, length);
        using namespace std::string_view_literals;
        // Controls are bytes below 0x20, DEL, and U+0080..U+009F, which UTF-8 writes as C2 80..C2
        // 9F.
        const bool control = byte < 0x20 || byte == 0x7F ||
                             (length == 2 && byte == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0);
        // U+200E, U+200F, U+202A..U+202E, U+2066..U+2069: marks and overrides of direction.
        const bool direction = length == 3 && (character == "\u200E"sv || character == "\u200F"sv ||
                                               (character >= "\u202A"sv && character <= "\u202E"sv) ||
                                               (character >= "\u2066"sv && character <= "\u2069"sv));
        shown += control || direction ? std::string_view("?") : character;
        i += length;
    }
    return shown;
}

DocumentResult ReadDocument(ByteSource& file, const TextPartHandler& eachPart) {
    DocumentWalk walk(eachPart);
    // Read's result is not needed here, because a stop is already recorded in the result.
    walk.Read(file);
    return std::move(walk).Result();
}

}  // namespace morvane
