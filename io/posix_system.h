#pragma once
// What io/'s POSIX readers share: the system's words for an error, the page size, and
// a read that keeps going until the buffer is full.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "io/files.h"

namespace morvane::posix_system {

FileStatus SystemFailure(int error);
std::uint64_t PageSize();

// Up to `size` bytes from `fd`, from `offset` when given (the descriptor's own offset
// then stays where it was, so threads may read at once), else from where it stands.
// A pipe hands out a little at a time: reading goes on until the buffer is full or
// the input has ended, so that a short count means the end.
ReadResult ReadFully(int fd, char* buffer, std::size_t size, std::optional<std::uint64_t> offset = std::nullopt);

}  // namespace morvane::posix_system
