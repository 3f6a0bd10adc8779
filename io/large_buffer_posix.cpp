#include "io/large_buffer.h"

#include <sys/mman.h>

#include <new>

namespace morvane {

namespace {

// The size and alignment of a large page on the systems this runs on.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

LargeBuffer::LargeBuffer(std::size_t size) {
    const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
    data_ = static_cast<char*>(::operator new (rounded, std::align_val_t{kLargePage}));
    // Only advice: a system without large pages, or short of them, maps small ones.
    madvise(data_, rounded, MADV_HUGEPAGE);
}

LargeBuffer::~LargeBuffer() { ::operator delete (data_, std::align_val_t{kLargePage}); }

}  // namespace morvane
