#pragma once
// The search of a large input taken as bytes, spread over several threads: workers
// hide the digits of four-byte characters and write out the numbers, each in a chunk
// of its own, and the caller's thread writes their lines in the input's order. A plain
// file's chunks are read by the workers too, each its own, so that copying the input
// out of the system's cache is shared as well; any other input is read by the
// caller's thread, in turn.
//
// A chunk is cut wherever it is full. Its worker leaves the digits it begins and ends
// with to the caller's thread, which joins them with those of the chunks beside it
// into the runs they belong to: only there is it known where a run began and whether
// its number is long enough.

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
