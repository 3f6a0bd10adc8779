/*
 * Turns errno into a failing FileStatus with strerror's text, looks the page size up once, and
 * loops read or pread until a buffer is full or the input ends.
 */
#include "io/posix_system.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace morvane::posix_system {

FileStatus SystemFailure(int error) { return FileStatus::Failure(std::strerror(error)); }

std::uint64_t PageSize() {
    static const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::uint64_t>(page) : 4096;
}

ReadResult ReadFully(int fd, char* buffer, std::size_t size, std::optional<std::uint64_t> offset) {
    ReadResult result;
    while (result.count < size) {
        char* const at = buffer + result.count;
        const std::size_t wanted = size - result.count;
        const ssize_t got =
            offset ? pread(fd, at, wanted, static_cast<off_t>(*offset + result.count)) : read(fd, at, wanted);
        if (got < 0) {
            // A signal interrupting the call is no error, so the loop asks again; any other error
            // ends it, keeping the count of bytes already in.
            if (errno == EINTR) continue;
            result.status = SystemFailure(errno);
            break;
        }
        if (got == 0) break;
        result.count += static_cast<std::size_t>(got);
    }
    return result;
}

}  // namespace morvane::posix_system
