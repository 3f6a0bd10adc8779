/*
 * Implements the replaying and in-memory sources, and two read loops that work over any
 * ByteSource. ReplaySource hands out its head bytes until they run out and only then reads the
 * source underneath; a seek drops whatever is left of the head. ReadFully and Spool both call Read
 * until a zero count or a failed status, and Spool grows one string chunk by chunk.
 */
#include "documents/byte_sources.h"

#include <algorithm>
#include <cstring>

namespace morvane {

ReadResult ReplaySource::Read(char* buffer, std::size_t size) {
    ReadResult result;
    // taken_ never passes head_.size(), so this is zero once the head is used up, and from then on
    // every read goes straight to rest_.
    const std::size_t fromHead = std::min(size, head_.size() - taken_);
    std::memcpy(buffer, head_.data() + taken_, fromHead);
    taken_ += fromHead;
    result.count = fromHead;
    if (result.count < size) {
        // The rest fills what the head left, so that blocks stay as large as asked.
        ReadResult more = rest_.Read(buffer + result.count, size - result.count);
        result.count += more.count;
        result.status = std::move(more.status);
    }
    return result;
}

bool ReplaySource::Seek(std::uint64_t offset) {
    if (!rest_.Seek(offset)) return false;
    // After a seek the position belongs to rest_, so no head bytes are replayed.
    taken_ = head_.size();
    return true;
}

ReadResult MemorySource::Read(char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return ReadResult{count};
}

bool MemorySource::Seek(std::uint64_t offset) {
    // Seeking to exactly the end is allowed, and a read there returns a count of zero, which
    // callers take as the end.
    if (offset > bytes_.size()) return false;
    at_ = static_cast<std::size_t>(offset);
    return true;
}

ReadResult ReadFully(ByteSource& source, char* buffer, std::size_t size) {
    ReadResult result;
    while (result.count < size) {
        ReadResult got = source.Read(buffer + result.count, size - result.count);
        result.count += got.count;
        // Bytes read before the failure still count, so the caller sees how far it got.
        if (!got.status) {
            result.status = std::move(got.status);
            break;
        }
        if (got.count == 0) break;
    }
    return result;
}

SpoolResult Spool(ByteSource& source, std::size_t limit) {
    SpoolResult result;
    std::string bytes;
    // Chunks are 256 KiB, so at most about limit plus one chunk is held before giving up.
    const std::size_t chunk = std::size_t{256} << 10;
    while (true) {
        const std::size_t before = bytes.size();
        bytes.resize(before + chunk);
        ReadResult got = source.Read(bytes.data() + before, chunk);
        bytes.resize(before + got.count);
        if (!got.status) {
            result.status = std::move(got.status);
            return result;
        }
        if (got.count == 0) break;
        // A source of exactly `limit` bytes is still copied, since only a total above it stops
        // here; this return carries a success status and no copy.
        if (bytes.size() > limit) return result;
    }
    result.copy.emplace(std::move(bytes));
    return result;
}

}  // namespace morvane
