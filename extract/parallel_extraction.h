#pragma once
// The search of a large input taken as bytes, spread over several threads: the
// caller's thread reads the input in chunks and writes the numbers out in the
// input's order, while workers hide the digits of four-byte characters and find the
// numbers, each in a chunk of its own.
//
// A chunk ends right after a byte that is no ASCII digit, so no number crosses from
// one chunk into the next: the digits after that byte go to the front of the next
// chunk, without their leading zeros. Only a run of digits too long to carry (an
// input of nothing but digits, say) is cut where the chunk is full; its number then
// goes out in pieces, each chunk's worker told that its first digits continue it.

#include <cstdint>
#include <string_view>

#include "extract/extraction.h"
#include "io/files.h"

namespace morvane {

// Continues an extraction whose first `start` bytes, read already, showed an input
// taken as bytes. `bytesRead` and `total` are for the progress callback. Writes the
// numbers to `output` without committing it.
ExtractionResult ExtractInParallel(ByteSource& input, ByteSink& output, std::string_view start, std::uint64_t bytesRead,
                                   std::uint64_t total, std::size_t threads, const ExtractionOptions& options);

}  // namespace morvane
