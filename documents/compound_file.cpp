/*
 * Opens a compound file, the container of Office 97 to 2003 documents. It checks the header, loads
 * the sector tables, lists the directory's streams, and then either hands the Workbook stream to
 * the BIFF reader or reports why the document can't be read. The CompoundFile constructor reads
 * every table up front and leaves the file marked damaged if any step fails. Open turns a stream's
 * start and size into a sector chain and wraps it in a CompoundStream, which seeks the same
 * underlying source before every read.
 */
#include "documents/compound_file.h"

#include <algorithm>
#include <cstring>

#include "documents/biff_workbook.h"
#include "documents/byte_sources.h"
#include "documents/document_problems.h"
#include "documents/document_walk.h"

namespace morvane {

namespace {

constexpr std::uint32_t kLastRegular = 0xFFFFFFFA;  // the ids above it mark ends and free sectors
constexpr std::uint64_t kToChainEnd = ~std::uint64_t{0};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::size_t kHeaderFatEntries = 109;

// Little-endian readers; the caller keeps `at` plus the width inside `bytes`.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

// A trailing group of fewer than four bytes is dropped.
void AppendU32s(std::string_view bytes, std::vector<std::uint32_t>& table) {
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) table.push_back(U32(bytes, at));
}

}  // namespace

// A stream's bytes, its sectors looked up in a chain worked out once: a stream is read
// front to back, but a workbook's sheets are found by their offsets.
class CompoundStream final : public ByteSource {
public:
    // `unit` is the size the chain counts in (64 for mini streams); a non-null `container` is the
    // chain of regular sectors that holds the mini stream, and it and `file` must outlive the
    // stream.
    CompoundStream(CompoundFile& file, std::uint64_t size, std::size_t unit, std::vector<std::uint32_t> chain,
                   const std::vector<std::uint32_t>* container)
        : file_(file), size_(size), unit_(unit), chain_(std::move(chain)), container_(container) {}

    ReadResult Read(char* buffer, std::size_t size) override {
        ReadResult result;
        // Each pass reads one sector, or a run of neighbouring ones. failed_ stays set once set,
        // so every later read returns nothing with the damaged status.
        while (!failed_ && result.count < size && at_ < size_) {
            const std::uint64_t index = at_ / unit_;
            const std::size_t within = static_cast<std::size_t>(at_ % unit_);
            std::size_t length =
                static_cast<std::size_t>(std::min<std::uint64_t>({unit_ - within, size - result.count, size_ - at_}));
            // A chain shorter than the size promises means the stream's bytes run out early.
            if (index >= chain_.size()) {
                failed_ = true;
                break;
            }
            std::uint64_t offset = 0;
            if (!Locate(chain_[index], within, offset)) break;
            // Neighbouring sectors are one read: files are mostly written in order.
            for (std::uint64_t next = index + 1;
                 next < chain_.size() && chain_[next] == chain_[next - 1] + 1 && container_ == nullptr &&
                 result.count + length < size && at_ + length < size_;
                 ++next) {
                // Each added sector adds up to a whole unit, capped by the request and the
                // stream's end. For example, chain 5, 6, 7 with a 1300-byte stream and a 4096-byte
                // request from offset 0 gives 512, then 1024, then 1300. Mini sectors are never
                // merged, because neighbouring mini ids need not be neighbours in the file.
                length += static_cast<std::size_t>(
                    std::min<std::uint64_t>({unit_, size - result.count - length, size_ - at_ - length}));
            }
            // The file's position is shared with every other reader of the same source, so it is
            // set before each read.
            if (!file_.file_.Seek(offset)) {
                failed_ = true;
                break;
            }
            ReadResult got = ReadFully(file_.file_, buffer + result.count, length);
            if (!got.status) {
                result.status = std::move(got.status);
                failed_ = true;
                return result;
            }
            // A short read means the file ends inside the stream: what was read is kept, and the
            // stream turns damaged.
            if (got.count < length) failed_ = true;
            result.count += got.count;
            at_ += got.count;
        }
        if (failed_) result.status = FileStatus::Failure(std::string(problems::kDamaged));
        return result;
    }
    std::optional<std::uint64_t> Size() const override { return size_; }
    bool Seek(std::uint64_t offset) override {
        // Seeking to exactly the end is allowed; a read there returns nothing without failing.
        if (offset > size_) return false;
        at_ = offset;
        return true;
    }

private:
    // Where a sector's byte lies in the file; a mini sector lies in the mini stream.
    bool Locate(std::uint32_t sector, std::size_t within, std::uint64_t& offset) {
        if (container_ == nullptr) {
            // The header takes the place of sector 0's slot, so sector n starts n + 1 sectors in;
            // with 512-byte sectors, sector 3 starts at byte 2048.
            offset = ((std::uint64_t{sector} + 1) << file_.sectorShift_) + within;
            return true;
        }
        // With 512-byte sectors, mini sector 10 at byte 5 is byte 645 of the mini stream, which is
        // byte 133 of its second regular sector. Because 64 divides both sector sizes, a mini
        // sector never spans two regular sectors.
        const std::uint64_t inMini = std::uint64_t{sector} * kMiniSectorSize + within;
        const std::uint64_t bigIndex = inMini >> file_.sectorShift_;
        if (inMini >= file_.miniStreamSize_ || bigIndex >= container_->size()) {
            failed_ = true;
            return false;
        }
        offset = ((std::uint64_t{(*container_)[bigIndex]} + 1) << file_.sectorShift_) +
                 (inMini & ((std::uint64_t{1} << file_.sectorShift_) - 1));
        return true;
    }

    CompoundFile& file_;
    const std::uint64_t size_;
    const std::size_t unit_;
    const std::vector<std::uint32_t> chain_;
    const std::vector<std::uint32_t>* container_;
    std::uint64_t at_ = 0;
    bool failed_ = false;
};

CompoundFile::CompoundFile(ByteSource& file) : file_(file) {
    // Damaged until the last step succeeds, so every early return below leaves no streams listed.
    damaged_ = true;
    std::string header(kHeaderSize, '\0');
    if (!file_.Seek(0) || ReadFully(file_, header.data(), header.size()).count != kHeaderSize) return;
    // When the source can't tell its size, fileSize_ stays at kToChainEnd and the size caps below
    // are off.
    fileSize_ = file_.Size().value_or(kToChainEnd);
    sectorShift_ = U16(header, 0x1E);
    // Only 512- and 4096-byte sectors are accepted, and mini sectors must be 64 bytes (a shift of
    // 6).
    if ((sectorShift_ != 9 && sectorShift_ != 12) || U16(header, 0x20) != 6) return;
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    // No table can have more sectors than the file.
    const std::uint64_t mostSectors = fileSize_ == kToChainEnd ? kToChainEnd : (fileSize_ >> sectorShift_) + 1;
    const std::uint32_t fatSectors = U32(header, 0x2C);
    const std::uint32_t directoryStart = U32(header, 0x30);
    miniCutoff_ = U32(header, 0x38);
    const std::uint32_t miniFatStart = U32(header, 0x3C);
    const std::uint32_t miniFatSectors = U32(header, 0x40);
    std::uint32_t difatSector = U32(header, 0x44);
    const std::uint32_t difatSectors = U32(header, 0x48);
    // Header counts above the file's sector count are refused before any table is read, so they
    // can't drive the loops below.
    if (fatSectors > mostSectors || miniFatSectors > mostSectors || difatSectors > mostSectors) return;

    std::vector<std::uint32_t> fatSectorIds;
    // The header holds up to 109 table-sector ids; any further ids come from the chain of extra
    // sectors below.
    for (std::size_t i = 0; i < kHeaderFatEntries && fatSectorIds.size() < fatSectors; ++i) {
        fatSectorIds.push_back(U32(header, 0x4C + 4 * i));
    }
    std::string sector;
    for (std::uint32_t n = 0; n < difatSectors && fatSectorIds.size() < fatSectors; ++n) {
        if (difatSector > kLastRegular || !ReadSector(difatSector, sector)) return;
        // Every extra sector holds ids except in its last four bytes, which name the next extra
        // sector: 127 ids per 512-byte sector.
        for (std::size_t at = 0; at + 4 < sectorSize && fatSectorIds.size() < fatSectors; at += 4) {
            fatSectorIds.push_back(U32(sector, at));
        }
        difatSector = U32(sector, sectorSize - 4);
    }
    // If the extra sectors end before the count is reached, the table is incomplete, and that
    // counts as damage.
    if (fatSectorIds.size() < fatSectors) return;
    // The table grows by the sectors actually read: the header's count is the file's
    // word, not a size to reserve.
    for (const std::uint32_t id : fatSectorIds) {
        if (id > kLastRegular || !ReadSector(id, sector)) return;
        // Each table sector adds a quarter of its size in entries: 128 for 512-byte sectors.
        AppendU32s(sector, fat_);
    }

    std::string bytes;
    if (miniFatSectors > 0) {
        // The mini table's length is known from its sector count, so its chain must be that long.
        if (!ReadChain(miniFatStart, std::uint64_t{miniFatSectors} << sectorShift_, bytes)) return;
        AppendU32s(bytes, miniFat_);
    }
    // The directory has no size of its own and is read to the end of its chain; ReadChain clears
    // `bytes` first.
    if (!ReadChain(directoryStart, kToChainEnd, bytes)) return;
    for (std::size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
        const std::string_view entry = std::string_view(bytes).substr(at, kEntrySize);
        // Names are UTF-16 with a closing null that the byte count includes, so an 8-character
        // name has nameBytes 18.
        const std::size_t nameBytes = U16(entry, 64);
        const unsigned char type = static_cast<unsigned char>(entry[66]);
        // Version 3 files leave the size's high half undefined.
        const std::uint64_t size =
            sectorShift_ == 9 ? U32(entry, 120) : U32(entry, 120) | std::uint64_t{U32(entry, 124)} << 32;
        // Type 5 is the root entry, whose start and size describe the mini stream; a later one
        // replaces an earlier one.
        if (type == 5) {
            miniStreamStart_ = U32(entry, 116);
            miniStreamSize_ = size;
        }
        // Only stream entries (type 2) with an even name length from 2 to 64 bytes are listed.
        if (type != 2 || nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) continue;
        Stream stream;
        // Stops before the closing null; a character whose high byte isn't zero becomes '?'.
        for (std::size_t i = 0; i + 2 < nameBytes; i += 2) stream.name += entry[i + 1] == 0 ? entry[i] : '?';
        stream.start = U32(entry, 116);
        stream.size = size;
        streams_.push_back(std::move(stream));
    }
    damaged_ = false;
}

// The first stream with the name wins; streams_ is filled only in the constructor, so the pointer
// holds while the CompoundFile lives.
const CompoundFile::Stream* CompoundFile::Find(std::string_view name) const {
    const auto found =
        std::find_if(streams_.begin(), streams_.end(), [name](const Stream& s) { return s.name == name; });
    return found == streams_.end() ? nullptr : &*found;
}

bool CompoundFile::ReadSector(std::uint32_t id, std::string& into) {
    const std::size_t sectorSize = std::size_t{1} << sectorShift_;
    into.resize(sectorSize);
    // False on a failed seek or short read, so a sector past the file's end fails instead of
    // giving fewer bytes.
    return file_.Seek((std::uint64_t{id} + 1) << sectorShift_) &&
           ReadFully(file_, into.data(), sectorSize).count == sectorSize;
}

bool CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                         std::size_t unit, std::vector<std::uint32_t>& chain) const {
    chain.clear();
    // A known size needs its rounded-up count of units, so 1000 bytes in 512-byte sectors needs 2;
    // a chain read to its end may take one step per table entry.
    const std::uint64_t count = size == kToChainEnd ? table.size() : (size + unit - 1) / unit;
    // A chain longer than its table goes round in a loop.
    if (count > table.size() && size != kToChainEnd) return false;
    std::uint32_t at = start;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Ids above kLastRegular end a chain read to its end; a start that is already such an id
        // gives an empty chain.
        if (size == kToChainEnd && at > kLastRegular) return true;
        // In a sized chain, an id outside the table fails, and that includes an end mark met too
        // early; `chain` keeps the ids found so far, which Open relies on.
        if (at >= table.size()) return false;
        chain.push_back(at);
        at = table[at];
    }
    // A sized chain needs no end mark after its last unit; a chain read to its end that used every
    // step without meeting one has looped.
    return size != kToChainEnd || at > kLastRegular;
}

bool CompoundFile::ReadChain(std::uint32_t start, std::uint64_t size, std::string& into) {
    into.clear();
    std::vector<std::uint32_t> chain;
    if (!Chain(fat_, start, size, std::size_t{1} << sectorShift_, chain)) return false;
    std::string sector;
    for (const std::uint32_t id : chain) {
        if (!ReadSector(id, sector)) return false;
        into += sector;
    }
    // The last sector's padding beyond a known size is cut off.
    if (size != kToChainEnd) into.resize(static_cast<std::size_t>(size));
    return true;
}

std::unique_ptr<ByteSource> CompoundFile::Open(const Stream& stream) {
    std::vector<std::uint32_t> chain;
    // Streams below the cutoff live in 64-byte mini sectors inside the mini stream, whose own
    // chain is worked out at the first such Open and then kept.
    if (stream.size < miniCutoff_) {
        if (miniContainer_.empty()) {
            Chain(fat_, miniStreamStart_, miniStreamSize_, std::size_t{1} << sectorShift_, miniContainer_);
        }
        // A chain that does not hold together is read as far as it goes, then fails.
        Chain(miniFat_, stream.start, stream.size, kMiniSectorSize, chain);
        return std::make_unique<CompoundStream>(*this, stream.size, kMiniSectorSize, std::move(chain), &miniContainer_);
    }
    Chain(fat_, stream.start, stream.size, std::size_t{1} << sectorShift_, chain);
    return std::make_unique<CompoundStream>(*this, stream.size, std::size_t{1} << sectorShift_, std::move(chain),
                                            nullptr);
}

// Each problem is reported and then returns true, letting the walk go on; only the workbook
// reader's result can stop it.
bool ReadCompoundFile(ByteSource& file, DocumentWalk& walk) {
    CompoundFile compound(file);
    if (compound.damaged()) {
        walk.Problem(problems::kDamaged);
        return true;
    }
    // Encryption is checked before any stream name that would pick a format.
    if (compound.Find("EncryptionInfo") || compound.Find("EncryptedPackage")) {
        walk.Problem(problems::kEncrypted);
        return true;
    }
    if (compound.Find("WordDocument")) {
        walk.Problem(problems::kLegacyWord);
        return true;
    }
    if (const CompoundFile::Stream* workbook = compound.Find("Workbook")) {
        // The stream refers to `compound`, so it lives only for this call.
        std::unique_ptr<ByteSource> stream = compound.Open(*workbook);
        return ReadBiffWorkbook(*stream, walk);
    }
    // Excel 5 and 95 kept their workbook as "Book", in a format of their own.
    walk.Problem(compound.Find("Book") ? problems::kLegacyExcel : problems::kLegacyOffice);
    return true;
}

}  // namespace morvane
