#pragma once
// Buffers that start on a page boundary: the kernel copies a file's cached pages
// fastest into a page-aligned buffer, so every read lands on one.

#include <cstddef>
#include <memory>
#include <new>

namespace morvane {

inline constexpr std::size_t kPageSize = 4096;

struct PageDelete {
    void operator()(char* pages) const { ::operator delete (pages, std::align_val_t{kPageSize}); }
};
using Pages = std::unique_ptr<char[], PageDelete>;

// Left uninitialised: a page the job never touches is never mapped.
inline Pages AllocatePages(std::size_t size) {
    const std::size_t rounded = (size + kPageSize - 1) / kPageSize * kPageSize;
    return Pages(static_cast<char*>(::operator new (rounded, std::align_val_t{kPageSize})));
}

}  // namespace morvane
