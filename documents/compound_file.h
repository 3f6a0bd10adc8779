#pragma once
// The OLE2 compound file: legacy Word (.doc), Excel (.xls) and PowerPoint (.ppt),
// and Office Open XML files protected by a password, which Office wraps in one. A
// file system in a file: sectors chained by an allocation table, a directory of
// named streams. Only Excel's workbook is read; for the others, what the file is
// decides what the user is told to do.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/files.h"

namespace morvane {

class DocumentWalk;

class CompoundFile {
public:
    struct Stream {
        std::string name;  // UTF-16 names as their low bytes: the streams looked for are ASCII
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    // `file` must seek and outlive this. A file whose header, allocation table or
    // directory does not hold together is damaged().
    explicit CompoundFile(ByteSource& file);
    bool damaged() const { return damaged_; }
    const std::vector<Stream>& streams() const { return streams_; }
    const Stream* Find(std::string_view name) const;

    // The stream's bytes; reading it fails with the "damaged" problem where its
    // sectors run out or leave the file. Seeks.
    std::unique_ptr<ByteSource> Open(const Stream& stream);

private:
    friend class CompoundStream;
    bool ReadSector(std::uint32_t sector, std::string& into);
    bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size, std::size_t unit,
               std::vector<std::uint32_t>& chain) const;
    bool ReadChain(std::uint32_t start, std::uint64_t size, std::string& into);

    ByteSource& file_;
    std::uint64_t fileSize_ = 0;
    unsigned sectorShift_ = 9;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::uint32_t miniStreamStart_ = 0;
    std::uint64_t miniStreamSize_ = 0;
    std::vector<std::uint32_t> miniContainer_;  // the mini stream's own sectors
    std::uint32_t miniCutoff_ = 4096;
    std::vector<Stream> streams_;
    bool damaged_ = false;
};

// Reads a compound file found by its first bytes. False when the walk must stop.
bool ReadCompoundFile(ByteSource& file, DocumentWalk& walk);

}  // namespace morvane
