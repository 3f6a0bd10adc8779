#pragma once
// An input and an output in memory, for driving the extraction the way a pipe, a
// plain file or a full disk would: reads handed out in pieces of chosen sizes, or
// anywhere in the input; a read that fails at a chosen place; writes that fail.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/files.h"

namespace morvane::test_support {

// Hands out the bytes in pieces of the given sizes in turn (0: as many as asked), and
// fails once a read would pass `failAfter`.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string bytes, std::vector<std::size_t> pieces = {0},
                          std::size_t failAfter = std::string::npos)
        : bytes_(std::move(bytes)),
          pieces_(pieces.empty() ? std::vector<std::size_t>{0} : std::move(pieces)),
          failAfter_(failAfter) {}

    ReadResult Read(char* buffer, std::size_t size) override {
        const std::size_t piece = pieces_[reads_++ % pieces_.size()];
        ReadResult result;
        result.count = std::min({size, piece == 0 ? size : piece, bytes_.size() - position_});
        if (position_ + result.count > failAfter_) {
            result.count = 0;
            result.status = FileStatus::Failure("Input/output error");
            return result;
        }
        std::memcpy(buffer, bytes_.data() + position_, result.count);
        position_ += result.count;
        return result;
    }
    std::optional<std::uint64_t> Size() const override { return bytes_.size(); }
    std::size_t position() const { return position_; }

    // As a plain file: its bytes may be read anywhere, by several threads at once.
    // Such a read fails as `Read` does, once it would pass `failAfter`.
    bool readsAtOffsets = false;
    bool ReadsAtOffsets() const override { return readsAtOffsets; }
    ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        ReadResult result;
        const std::size_t from = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
        result.count = std::min(size, bytes_.size() - from);
        if (from + result.count > failAfter_) {
            result.count = 0;
            result.status = FileStatus::Failure("Input/output error");
            return result;
        }
        std::memcpy(buffer, bytes_.data() + from, result.count);
        return result;
    }

private:
    std::string bytes_;
    std::vector<std::size_t> pieces_;
    std::size_t failAfter_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
};

class MemorySink : public ByteSink {
public:
    FileStatus Write(std::string_view bytes) override {
        if (failWrites) return FileStatus::Failure("No space left on device");
        written.append(bytes);
        ++writes;
        return FileStatus::Success();
    }
    FileStatus Commit() override {
        committed = true;
        return FileStatus::Success();
    }

    bool failWrites = false;
    std::string written;
    int writes = 0;
    bool committed = false;
};

}  // namespace morvane::test_support
