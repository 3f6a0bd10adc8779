#pragma once
// What a file is, judged by its first bytes alone. Each signature is one that text
// cannot hold by chance: control bytes a text never has, or a checksum that must
// add up. A name proves nothing: a .txt may be a zip, a .docx may be plain text.

#include <cstddef>
#include <string_view>

namespace morvane {

enum class ContentKind {
    Text,
    Zip,
    SevenZip,
    Gzip,
    Bzip2,
    Xz,
    Tar,
    CompoundFile,  // OLE2: .doc, .xls, .ppt, and encrypted Office Open XML
    Mime,          // a web archive (.mht) or a mail (.eml)
};

// How many of the first bytes the decision may look at: a mail's headers before its
// MIME-Version can take several KiB (Received, DKIM).
inline constexpr std::size_t kContentKindBytes = std::size_t{64} << 10;

// `head` is the start of the file, all of it when the file is shorter.
ContentKind DetectContentKind(std::string_view head);

// Whether the first bytes are a MIME header block: header lines only, up to the
// empty line that ends them, with a MIME-Version and a Content-Type among them.
bool IsMimeHeaderBlock(std::string_view head);

}  // namespace morvane
