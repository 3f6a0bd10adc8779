#include "app/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "io/files.h"

namespace morvane {
namespace {

FatalErrorBox& InstalledBox() {
    static FatalErrorBox box;
    return box;
}

// The size of the request that failed, for the new-handler's message: the
// standard hands the handler nothing. Zero when the program runs on the ordinary
// allocation, which tells nobody.
std::size_t failedRequest = 0;

void OnMemoryExhausted() {
    EndWithFatalError(failedRequest ? DescribeMemoryExhausted(failedRequest)
                                    : DescribeFatalError(std::make_exception_ptr(std::bad_alloc())));
}

}  // namespace

void NoteFailedMemoryRequest(std::size_t bytes) { failedRequest = bytes; }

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
