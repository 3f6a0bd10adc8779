#include "io/large_buffer.h"

#include <new>

namespace morvane {

namespace {

constexpr std::size_t kPage = 4096;

}  // namespace

// Windows hands out large pages only to a process holding a privilege that users
// don't have by default: small pages it is.
LargeBuffer::LargeBuffer(std::size_t size)
    : data_(static_cast<char*>(::operator new (size, std::align_val_t{kPage}))) {}

LargeBuffer::~LargeBuffer() { ::operator delete (data_, std::align_val_t{kPage}); }

}  // namespace morvane
