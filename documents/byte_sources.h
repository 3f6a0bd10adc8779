#pragma once
// The byte sources a document is read through: bytes already looked at put back in
// front of the rest, a file held in memory, and a part cut short where it ends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/files.h"

namespace morvane {

// The bytes looked at to decide what a file is, then the rest of it: the same bytes
// in the same order as if nothing had been looked at.
class ReplaySource final : public ByteSource {
public:
    ReplaySource(std::string head, ByteSource& rest) : head_(std::move(head)), rest_(rest) {}
    ReadResult Read(char* buffer, std::size_t size) override;
    std::optional<std::uint64_t> Size() const override { return rest_.Size(); }
    bool Seek(std::uint64_t offset) override;
    // The head is where the rest began: an offset means the same in both.
    bool ReadsAtOffsets() const override { return rest_.ReadsAtOffsets(); }
    ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        return rest_.ReadAt(offset, buffer, size);
    }

private:
    std::string head_;
    std::size_t taken_ = 0;
    ByteSource& rest_;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    ReadResult Read(char* buffer, std::size_t size) override;
    std::optional<std::uint64_t> Size() const override { return bytes_.size(); }
    bool Seek(std::uint64_t offset) override;

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// Reads up to `size` bytes, fewer only at the end of the source.
ReadResult ReadFully(ByteSource& source, char* buffer, std::size_t size);

// A zip needs its end first and its members in any order: a source that cannot seek
// is copied into memory, up to `limit` bytes. Nothing when it is larger; a failed
// read fails the copy.
struct SpoolResult {
    std::optional<MemorySource> copy;
    FileStatus status = FileStatus::Success();
};
inline constexpr std::size_t kSpoolLimit = std::size_t{64} << 20;
SpoolResult Spool(ByteSource& source, std::size_t limit = kSpoolLimit);

}  // namespace morvane
