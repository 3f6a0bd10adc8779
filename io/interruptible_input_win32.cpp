#include "io/interruptible_input.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "io/win32_system.h"

namespace morvane {

using namespace win32_system;

namespace {

// ReadFile counts in DWORDs; larger requests go in pieces.
constexpr std::size_t kLargestTransfer = 1u << 30;

FileStatus Interrupted() { return SystemFailure(ERROR_OPERATION_ABORTED); }

}  // namespace

// Every read is overlapped, so that the thread waits for its transfer and for an
// interruption at once, and can call the transfer off before giving its buffer back.
struct InterruptibleInputFile::Handle {
    OwnedHandle file;
    OwnedHandle interruption{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OwnedHandle transferred{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    DWORD eventError = interruption.valid() && transferred.valid() ? 0 : GetLastError();
    std::atomic<bool> interrupted{false};
    std::optional<std::uint64_t> size;
    // An overlapped read names its offset in a file; a pipe ignores it.
    std::uint64_t position = 0;

    // Up to `size` bytes from `offset` (a pipe ignores it), waiting for each transfer
    // on the event `done` and for the interruption beside it.
    ReadResult Transfer(std::uint64_t offset, char* buffer, std::size_t size, HANDLE done) {
        ReadResult result;
        // A pipe hands out a little at a time; keep going until the buffer is full so
        // that a short count can mean the end.
        while (result.count < size) {
            if (interrupted.load()) break;
            OVERLAPPED transfer{};
            transfer.Offset = static_cast<DWORD>(offset);
            transfer.OffsetHigh = static_cast<DWORD>(offset >> 32);
            transfer.hEvent = done;
            ResetEvent(transfer.hEvent);
            const DWORD wanted = static_cast<DWORD>(std::min(size - result.count, kLargestTransfer));
            if (!ReadFile(file.get(), buffer + result.count, wanted, nullptr, &transfer)) {
                const DWORD error = GetLastError();
                // The writing end of a pipe closed: that is the end of the input.
                if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
                if (error != ERROR_IO_PENDING) {
                    result.status = SystemFailure(error);
                    break;
                }
                HANDLE events[] = {done, interruption.get()};
                if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0)
                    CancelIoEx(file.get(), &transfer);
            }
            // Only once the transfer has ended, one way or the other, is the buffer ours again.
            DWORD got = 0;
            if (!GetOverlappedResult(file.get(), &transfer, &got, TRUE)) {
                const DWORD error = GetLastError();
                if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
                if (error != ERROR_MORE_DATA) {  // a message pipe's message continues
                    result.status = interrupted.load() ? Interrupted() : SystemFailure(error);
                    break;
                }
            }
            if (got == 0) break;
            result.count += got;
            offset += got;
        }
        // Bytes that arrived together with the interruption are dropped with the job.
        if (interrupted.load()) {
            result.count = 0;
            result.status = Interrupted();
        }
        return result;
    }
};

InterruptibleInputFile::InterruptibleInputFile() : handle_(std::make_unique<Handle>()) {}
InterruptibleInputFile::~InterruptibleInputFile() = default;

void InterruptibleInputFile::Interrupt() noexcept {
    handle_->interrupted.store(true);
    if (handle_->interruption.valid()) SetEvent(handle_->interruption.get());
}

FileStatus InterruptibleInputFile::Open(const std::string& path) {
    Handle& h = *handle_;
    if (h.eventError != 0) return SystemFailure(h.eventError);
    if (h.interrupted.load()) return Interrupted();
    std::wstring absolute;
    if (FileStatus status = AbsolutePath(path, absolute); !status) return status;
    // Shared every way, so that a file an editor or another program holds open can
    // still be read. Folders open too (backup semantics), to be refused by name.
    h.file.Reset(CreateFileW(SystemPath(absolute).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.file.valid()) return LastFailure();
    if (GetFileType(h.file.get()) != FILE_TYPE_DISK) return FileStatus::Success();
    FILE_STANDARD_INFO information;
    if (!GetFileInformationByHandleEx(h.file.get(), FileStandardInfo, &information, sizeof information))
        return LastFailure();
    if (information.Directory) return SystemFailure(kIsAFolder);
    h.size = static_cast<std::uint64_t>(information.EndOfFile.QuadPart);
    return FileStatus::Success();
}

ReadResult InterruptibleInputFile::Read(char* buffer, std::size_t size) {
    Handle& h = *handle_;
    if (!h.file.valid()) return {0, SystemFailure(ERROR_INVALID_HANDLE)};
    ReadResult result = h.Transfer(h.position, buffer, size, h.transferred.get());
    h.position += result.count;
    return result;
}

std::optional<std::uint64_t> InterruptibleInputFile::Size() const { return handle_->size; }

// Every read names its offset, so a seek is only where the next one starts.
bool InterruptibleInputFile::Seek(std::uint64_t offset) {
    Handle& h = *handle_;
    if (!h.file.valid() || !h.size || h.interrupted.load()) return false;
    h.position = offset;
    return true;
}

bool InterruptibleInputFile::ReadsAtOffsets() const { return handle_->file.valid() && handle_->size; }

ReadResult InterruptibleInputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    Handle& h = *handle_;
    if (!h.file.valid() || !h.size)
        return {0, SystemFailure(h.file.valid() ? ERROR_SEEK_ON_DEVICE : ERROR_INVALID_HANDLE)};
    // Reads on other threads wait on events of their own: one shared event would wake
    // a reader for another's transfer, before its own buffer was filled.
    const OwnedHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done.valid()) return {0, LastFailure()};
    return h.Transfer(offset, buffer, size, done.get());
}

}  // namespace morvane
