#include "documents/compound_file.h"

#include <cstdint>
#include <string>

#include "documents/byte_sources.h"
#include "documents/document_problems.h"

namespace morvane {

namespace {

// Directory entries are 128 bytes, aligned to 128 bytes from the file's start (the
// header is 512 bytes, sectors 512 or 4096): a name in UTF-16LE, then its length in
// bytes with the terminating zero, then the entry's type.
constexpr std::size_t kEntrySize = 128;

enum Found : unsigned { kWord = 1, kExcel = 2, kSlides = 4, kEncrypted = 8 };

unsigned Judge(std::string_view entry) {
    const std::size_t nameBytes =
        static_cast<unsigned char>(entry[64]) | static_cast<std::size_t>(static_cast<unsigned char>(entry[65])) << 8;
    const unsigned char type = static_cast<unsigned char>(entry[66]);
    if (type != 2 || nameBytes < 4 || nameBytes > 64 || nameBytes % 2 != 0) return 0;
    std::string name;
    for (std::size_t i = 0; i + 2 < nameBytes; i += 2) {
        if (entry[i + 1] != 0) return 0;
        name += entry[i];
    }
    if (name == "WordDocument") return kWord;
    if (name == "Workbook" || name == "Book") return kExcel;
    if (name == "PowerPoint Document") return kSlides;
    if (name == "EncryptionInfo" || name == "EncryptedPackage") return kEncrypted;
    return 0;
}

}  // namespace

std::string_view WhyCompoundFileIsNotRead(ByteSource& file) {
    unsigned found = 0;
    std::string block(std::size_t{64} << 10, '\0');
    bool header = true;
    while (true) {
        const ReadResult got = ReadFully(file, block.data(), block.size());
        if (!got.status) break;
        for (std::size_t at = header ? 512 : 0; at + kEntrySize <= got.count; at += kEntrySize) {
            found |= Judge(std::string_view(block).substr(at, kEntrySize));
        }
        header = false;
        if ((found & kEncrypted) || got.count < block.size()) break;
    }
    if (found & kEncrypted) return problems::kEncrypted;
    if (found & kWord) return problems::kLegacyWord;
    if (found & kExcel) return problems::kLegacyExcel;
    return problems::kLegacyOffice;
}

}  // namespace morvane
