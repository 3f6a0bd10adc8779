#include "app/fatal_error.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

#include "io/files.h"

namespace morvane {
namespace {

FatalErrorBox& InstalledBox() {
    static FatalErrorBox box;
    return box;
}

// The size of the request that failed, for the new-handler's message: the
// standard hands the handler nothing.
std::size_t failedRequest = 0;

void OnMemoryExhausted() { EndWithFatalError(DescribeMemoryExhausted(failedRequest)); }

}  // namespace

void InstallFatalErrorHandling(FatalErrorBox box) {
    InstalledBox() = std::move(box);
    std::set_new_handler(OnMemoryExhausted);
}

std::string DescribeMemoryExhausted(std::size_t bytes) {
    return "内存不足：无法分配 " + std::to_string(bytes) + " 字节。程序将退出。";
}

std::string DescribeFatalError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MemoryExhausted& e) {
        return DescribeMemoryExhausted(e.Bytes());
    } catch (const std::bad_alloc&) {
        return "内存不足。程序将退出。";
    } catch (const std::exception& e) {
        return std::string("程序遇到致命错误：") + e.what() + "。程序将退出。";
    } catch (...) {
        return "程序遇到未知的致命错误。程序将退出。";
    }
}

void EndWithFatalError(const std::string& message) {
    // A second failure while the box is up (memory may still be short) ends at once.
    static bool ending = false;
    if (!ending) {
        ending = true;
        try {
            std::fprintf(stderr, "morvane: %s\n", message.c_str());
            if (InstalledBox()) InstalledBox()(message);
        } catch (...) {
        }
    }
    // Running destructors over a half-failed state risks a second crash; the system
    // reclaims everything but a half-written output's named temporary file.
    RemoveUnfinishedFiles();
    std::fflush(nullptr);
    std::_Exit(kFatalExitCode);
}

void EndWithFatalError(const std::exception_ptr& error) { EndWithFatalError(DescribeFatalError(error)); }

}  // namespace morvane

// Replaces the global allocation so that a failed request knows its size before
// the new-handler runs. Every form is replaced together, deallocation included,
// so that all of them agree on malloc and free; a checker such as AddressSanitizer
// reports any mix of its own forms with these.
namespace {

template <typename Allocate>
void* AllocateOrReport(std::size_t size, Allocate allocate) {
    for (;;) {
        if (void* memory = allocate()) return memory;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw morvane::MemoryExhausted(size);
        morvane::failedRequest = size;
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
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
        void* aligned = reinterpret_cast<void*>((start + align - 1) / align * align);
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
