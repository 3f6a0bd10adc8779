#include "io/interruptible_input.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/posix_system.h"

namespace morvane {

using posix_system::PageSize;
using posix_system::ReadFully;
using posix_system::SystemFailure;

namespace {

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

struct InterruptibleInputFile::Handle {
    int fd = -1;
    // Interrupt writes a byte here; a read waiting in poll wakes for it.
    int wakeRead = -1;
    int wakeWrite = -1;
    int wakeError = 0;  // why the wake-up pipe could not be made
    std::atomic<bool> interrupted{false};
    // Anything but a plain file may have nothing to hand out for as long as its other
    // end likes, so every read waits in poll, beside the wake-up pipe, first.
    bool mayWait = false;
    std::optional<std::uint64_t> size;
    std::optional<std::uint64_t> position;  // in a plain file, where the next read starts

    Handle() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            wakeError = errno;
            return;
        }
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    ~Handle() {
        CloseIfOpen(fd);
        CloseIfOpen(wakeRead);
        CloseIfOpen(wakeWrite);
    }

    // False when interrupted meanwhile; errors other than EINTR count as readable,
    // so that the read itself reports them.
    bool WaitUntilReadable() const {
        pollfd watched[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        for (;;) {
            if (interrupted.load()) return false;
            const int ready = poll(watched, 2, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return true;
            if (watched[1].revents != 0 || interrupted.load()) return false;
            if (watched[0].revents != 0) return true;
        }
    }
};

InterruptibleInputFile::InterruptibleInputFile() : handle_(std::make_unique<Handle>()) {}
InterruptibleInputFile::~InterruptibleInputFile() = default;

void InterruptibleInputFile::Interrupt() noexcept {
    if (handle_->interrupted.exchange(true)) return;
    const char wake = 1;
    // The pipe is empty and non-blocking: the byte fits, and nothing here can wait.
    [[maybe_unused]] const ssize_t written = write(handle_->wakeWrite, &wake, 1);
}

bool InterruptibleInputFile::Seek(std::uint64_t offset) {
    Handle& h = *handle_;
    if (h.fd < 0 || !h.position || h.interrupted.load()) return false;
    const off_t target = static_cast<off_t>(offset);
    if (lseek(h.fd, target, SEEK_SET) != target) return false;
    h.position = offset;
    return true;
}

FileStatus InterruptibleInputFile::Open(const std::string& path) {
    Handle& h = *handle_;
    if (h.wakeError != 0) return SystemFailure(h.wakeError);
    if (h.interrupted.load()) return SystemFailure(ECANCELED);
    CloseIfOpen(h.fd);
    // Non-blocking, so that a FIFO without a writer opens at once instead of holding
    // the thread until one comes; poll then waits for the writer's bytes.
    h.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (h.fd < 0) return SystemFailure(errno);
    struct stat info {};
    if (fstat(h.fd, &info) != 0) return SystemFailure(errno);
    if (S_ISDIR(info.st_mode)) return SystemFailure(EISDIR);
    h.mayWait = !S_ISREG(info.st_mode);
    if (S_ISREG(info.st_mode)) {
        h.size = static_cast<std::uint64_t>(info.st_size);
        h.position = 0;
        posix_fadvise(h.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return FileStatus::Success();
}

ReadResult InterruptibleInputFile::Read(char* buffer, std::size_t size) {
    Handle& h = *handle_;
    ReadResult result;
    if (h.fd < 0) {
        result.status = SystemFailure(EBADF);
        return result;
    }
    // The kernel copies whole, aligned pages fastest: a read that starts inside a
    // page stops at its end, so the next one starts on a boundary.
    if (h.position) {
        const std::uint64_t page = PageSize();
        if (const std::uint64_t intoPage = *h.position % page; intoPage != 0)
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, page - intoPage));
    }
    // A pipe hands out a little at a time; keep going until the buffer is full, so
    // that the blocks stay large.
    while (result.count < size) {
        if (h.interrupted.load() || (h.mayWait && !h.WaitUntilReadable())) {
            result.count = 0;
            result.status = SystemFailure(ECANCELED);
            return result;
        }
        const ssize_t got = read(h.fd, buffer + result.count, size - result.count);
        if (got < 0) {
            // Woken for nothing (another reader took the bytes): wait again.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            result.status = SystemFailure(errno);
            break;
        }
        // Poll reports a FIFO's end only once a writer has come and gone, so a 0 here
        // is the real end, never "no writer yet".
        if (got == 0) break;
        result.count += static_cast<std::size_t>(got);
    }
    if (h.position) *h.position += result.count;
    return result;
}

std::optional<std::uint64_t> InterruptibleInputFile::Size() const { return handle_->size; }

bool InterruptibleInputFile::ReadsAtOffsets() const { return handle_->fd >= 0 && handle_->position; }

// A plain file never keeps a read waiting, so there is no poll: the interruption is
// looked at before and after the read.
ReadResult InterruptibleInputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    Handle& h = *handle_;
    if (h.fd < 0 || !h.position) return {0, SystemFailure(h.fd < 0 ? EBADF : ESPIPE)};
    if (h.interrupted.load()) return {0, SystemFailure(ECANCELED)};
    ReadResult result = ReadFully(h.fd, buffer, size, offset);
    // Bytes that came in with the interruption are dropped with the job.
    if (h.interrupted.load()) return {0, SystemFailure(ECANCELED)};
    return result;
}

}  // namespace morvane
