#pragma once
// The program's one job: every QQ number in a text, one per line ending in CR LF, in
// the order they occur, duplicates kept. The input is read block by block, so memory
// stays bounded whatever the input's size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "io/files.h"
#include "regex/number_pattern.h"
#include "regex/regex_object.h"

namespace morvane {

inline constexpr std::size_t kMostThreads = 8;

struct ExtractionOptions {
    // Small enough that a block stays in the core's own cache from the read through
    // the search, large enough that each read and search costs little on its own.
    std::size_t blockSize = std::size_t{256} << 10;
    // A large input taken as bytes (not UTF-16 or UTF-32) is searched on this many
    // threads besides the caller's, which reads and writes: 0 for one per core, at
    // most kMostThreads; 1 or less keeps the whole job on the caller's thread.
    std::size_t threads = 0;
    // What each of those threads searches at a time: large enough that handing it
    // over costs little beside its search, small enough that a few per thread in
    // flight keep memory low.
    std::size_t parallelBlockSize = std::size_t{512} << 10;
    // Below this size an input stays on the caller's thread: one thread searches a few
    // MiB in milliseconds, about what starting the others and handing out their first
    // chunks takes. An input of unknown size (a pipe, a FIFO) uses the threads.
    std::uint64_t parallelFrom = std::uint64_t{4} << 20;
    // Told after each block how many input bytes have been read, of how many (0 when
    // the size is unknown). Returning false cancels the job.
    std::function<bool(std::uint64_t done, std::uint64_t total)> progress;
};

struct [[nodiscard]] ExtractionResult {
    // SearchFailed: the search object could not search (no engine, a limit hit),
    // so the numbers are unknown; an empty list would look like a real one.
    enum class Outcome { Done, ReadFailed, WriteFailed, SearchFailed, Cancelled };
    Outcome outcome = Outcome::Done;
    std::string reason;  // the system's words when reading or writing failed

    bool done() const { return outcome == Outcome::Done; }
};

// Reads the input's text and writes the numbers in it to the output, committing the
// output only when everything went well. The text is the input's bytes up to the
// first zero byte, where a digit that ends a GB18030 four-byte character is no digit
// (extract/four_byte_character_digits.h). An input in UTF-16 or UTF-32 with a byte-order mark, or in UTF-16
// without one whose first bytes plainly are that (extract/text_encoding.h), is decoded first
// and ends at its first U+0000.
// The search is made with `regex`, which is set up for the number pattern here.
ExtractionResult ExtractNumbers(RegexObject& regex, ByteSource& input, ByteSink& output,
                                const ExtractionOptions& options = {});

}  // namespace morvane
