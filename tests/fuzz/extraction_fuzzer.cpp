// The streamed extraction against the plain reading of the whole input, on inputs
// libFuzzer makes up: raw bytes, or characters in UTF-16 (with and without a
// byte-order mark) and UTF-32, read in blocks of 1 to 32 bytes, on one thread or
// several, from a source that hands out odd pieces and may fail part way or be
// cancelled.
//
// The input's first bytes choose the setting, the rest is the text. Characters for
// the encoded forms come from a small set that makes digit runs, separators, zero
// units and surrogates likely; a byte from 0xF0 up instead takes the next bytes as
// one raw code unit, so any unit can appear.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "extract/extraction.h"
#include "regex/regex_object.h"
#include "tests/support/memory_streams.h"
#include "tests/support/plain_extraction.h"

namespace {

using morvane::test_support::MemorySink;
using morvane::test_support::MemorySource;

enum class Form { Bytes, Utf16Le, Utf16Be, Utf16LeUnmarked, Utf16BeUnmarked, Utf32Le, Utf32Be, kMaxValue = Utf32Be };

const char32_t kCharacters[] = {U'0', U'0', U'1', U'2',  U'3',  U'4',  U'5',  U'6',    U'7',   U'8',   U'9',
                                U'9', U' ', U'x', U'\r', U'\n', U'中', U'，', 0x1F600, 0xD800, 0xDC00, 0};

void PutUnit(std::string& out, std::uint32_t unit, std::size_t size, bool bigEndian) {
    for (std::size_t k = 0; k < size; ++k) out += static_cast<char>(unit >> (8 * (bigEndian ? size - 1 - k : k)));
}

std::string Encode(FuzzedDataProvider& data, Form form) {
    if (form == Form::Bytes) return data.ConsumeRemainingBytesAsString();
    const bool bigEndian = form == Form::Utf16Be || form == Form::Utf16BeUnmarked || form == Form::Utf32Be;
    const std::size_t unit = form == Form::Utf32Le || form == Form::Utf32Be ? 4 : 2;
    std::string out;
    if (form == Form::Utf16Le || form == Form::Utf16Be) PutUnit(out, 0xFEFF, 2, bigEndian);
    if (unit == 4) PutUnit(out, 0xFEFF, 4, bigEndian);
    while (data.remaining_bytes() > 0) {
        const auto pick = data.ConsumeIntegral<std::uint8_t>();
        if (pick >= 0xF0) {
            PutUnit(out, unit == 4 ? data.ConsumeIntegral<std::uint32_t>() : data.ConsumeIntegral<std::uint16_t>(),
                    unit, bigEndian);
            continue;
        }
        const char32_t c = kCharacters[pick % std::size(kCharacters)];
        if (unit == 2 && c > 0xFFFF) {
            PutUnit(out, 0xD800 + ((c - 0x10000) >> 10), 2, bigEndian);
            PutUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, bigEndian);
        } else {
            PutUnit(out, c, unit, bigEndian);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::size_t blockSize = data.ConsumeIntegralInRange<std::size_t>(1, 32);
    std::vector<std::size_t> pieces(data.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (std::size_t& piece : pieces) piece = data.ConsumeIntegralInRange<std::size_t>(0, 40);
    const bool failing = data.ConsumeBool();
    const std::size_t failAfter = data.ConsumeIntegralInRange<std::size_t>(0, 600);
    const int cancelAtBlock = data.ConsumeBool() ? data.ConsumeIntegralInRange<int>(1, 40) : 0;
    // Several threads search chunks of the block size: every edge is one between threads.
    const std::size_t threads = data.ConsumeBool() ? 1 : data.ConsumeIntegralInRange<std::size_t>(2, 4);
    // A plain file's chunks are read by the threads themselves.
    const bool readsAtOffsets = data.ConsumeBool();
    const std::string input = Encode(data, data.ConsumeEnum<Form>());

    morvane::RegexObject regex = morvane::RegexObject::Create();
    MemorySource source(input, pieces, failing ? failAfter : std::string::npos);
    source.readsAtOffsets = readsAtOffsets;
    MemorySink sink;
    morvane::ExtractionOptions options;
    options.blockSize = blockSize;
    options.threads = threads;
    options.parallelBlockSize = blockSize;
    options.parallelFrom = 0;
    int blocks = 0;
    std::uint64_t lastDone = 0;
    options.progress = [&](std::uint64_t done, std::uint64_t total) {
        if (done < lastDone || done > total || total != input.size()) std::abort();
        lastDone = done;
        return ++blocks != cancelAtBlock;
    };
    const morvane::ExtractionResult result = morvane::ExtractNumbers(regex, source, sink, options);

    using Outcome = morvane::ExtractionResult::Outcome;
    switch (result.outcome) {
        case Outcome::Done:
            if (!sink.committed || sink.written != morvane::test_support::PlainExtraction(input)) std::abort();
            break;
        case Outcome::ReadFailed:
            if (!failing || failAfter >= input.size() || sink.committed || result.reason != "Input/output error") {
                std::abort();
            }
            break;
        case Outcome::Cancelled:
            if (cancelAtBlock == 0 || sink.committed) std::abort();
            break;
        case Outcome::WriteFailed:
        case Outcome::SearchFailed:
            std::abort();
    }
    return 0;
}
