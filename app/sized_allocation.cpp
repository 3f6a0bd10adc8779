// The global allocation, replaced so that a failed request knows its size before
// the new-handler runs: the fatal-error box can then name the bytes. Only the
// desktop programs link this (and the tests of that box); everything else runs on
// the ordinary allocation.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include "app/fatal_error.h"

// Every form is replaced together, deallocation included, so that all of them agree
// on malloc and free; a checker such as AddressSanitizer reports any mix of its own
// forms with these.
namespace {

template <typename Allocate>
void* AllocateOrReport(std::size_t size, Allocate allocate) {
    for (;;) {
        if (void* memory = allocate()) return memory;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw morvane::MemoryExhausted(size);
        morvane::NoteFailedMemoryRequest(size);
        handler();
    }
}

void* Allocate(std::size_t size) {
    const std::size_t bytes = size == 0 ? 1 : size;
    return AllocateOrReport(size, [bytes] { return std::malloc(bytes); });
}

// Aligned blocks are carved out of a larger malloc block, with the start of that
// block kept just before the aligned address: plain C++ on every system (Windows'
// C library has no aligned_alloc), and free() gets back exactly what malloc gave.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = std::max(static_cast<std::size_t>(alignment), alignof(void*));
    const std::size_t extra = align - 1 + sizeof(void*);
    const bool tooLarge = size > std::numeric_limits<std::size_t>::max() - extra;
    return AllocateOrReport(size, [=]() -> void* {
        if (tooLarge) return nullptr;
        void* block = std::malloc(size + extra);
        if (!block) return nullptr;
        void* aligned = static_cast<char*>(block) + sizeof(void*);
        std::size_t space = size + extra - sizeof(void*);
        std::align(align, size, aligned, space);  // always fits: `extra` left room for it
        static_cast<void**>(aligned)[-1] = block;
        return aligned;
    });
}

void FreeAligned(void* memory) noexcept {
    if (memory) std::free(static_cast<void**>(memory)[-1]);
}

// The non-throwing forms return null where the others would throw; while the
// fatal-error handling is installed, neither returns without the memory.
template <typename Allocate>
void* AllocateOrNull(Allocate allocate) noexcept {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull([=] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull([=] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull([=] { return AllocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull([=] { return AllocateAligned(size, alignment); });
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { FreeAligned(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { FreeAligned(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { FreeAligned(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { FreeAligned(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(memory); }
