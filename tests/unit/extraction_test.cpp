/*
 * Tests ExtractNumbers by reading inputs from memory and comparing what reaches the sink with the
 * expected text. The expected text holds runs of five or more digits, each with leading zeros
 * dropped, one per CRLF line, and stops at a zero character. Each case runs over a grid of block
 * sizes, read-piece shapes, thread counts and leading filler, so that digit runs, zero bytes,
 * marks and multi-byte characters land on every block, read and thread edge. The UTF-16 and UTF-32
 * helpers build encoded inputs, and AfterFiller pushes the text past the first block. Further
 * tests cover random inputs against a whole-input reading, progress reports, and giving up without
 * committing on cancel or failure.
 */
#include "extract/extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extract/text_encoding.h"
#include "tests/support/memory_streams.h"
#include "tests/support/plain_extraction.h"

namespace morvane {
namespace {

using namespace std::string_literals;

using test_support::MemorySink;
using test_support::MemorySource;

// Read pieces that stand for a plain file, whose chunks the threads read themselves.
constexpr std::size_t kAnywhere = std::size_t(-1);

// On one thread, or on several with chunks of the block size, from the first block
// on: then every edge a case meets is also one between two threads.
std::string Extract(const std::string& input, std::size_t blockSize, const std::vector<std::size_t>& pieces = {0},
                    std::size_t threads = 1) {
    RegexObject regex = RegexObject::Create();
    MemorySource source(input, pieces);
    // Only the single-kAnywhere piece list marks the source as one that reads at offsets, so
    // worker threads fetch their own chunks; every other piece list gives a source read in
    // sequence only.
    source.readsAtOffsets = pieces == std::vector<std::size_t>{kAnywhere};
    MemorySink sink;
    ExtractionOptions options;
    options.blockSize = blockSize;
    options.threads = threads;
    // The parallel chunk size matches the block size, and with parallelFrom at zero the threads
    // share the work from the very first byte.
    options.parallelBlockSize = blockSize;
    options.parallelFrom = 0;
    const ExtractionResult result = ExtractNumbers(regex, source, sink, options);
    // The result's reason is printed only when the run did not finish, to show why.
    EXPECT_TRUE(result.done()) << result.reason;
    // Output must also be committed; bytes that were written but never committed would not count
    // as a result.
    EXPECT_TRUE(sink.committed);
    return sink.written;
}

// Each code unit becomes two bytes in the chosen order, so u'1' (0x0031) gives "1\0" little-endian
// and "\0" "1" big-endian. With mark false the byte-order mark is left out, which exercises
// detection from the text itself.
std::string Utf16(const std::u16string& text, bool bigEndian, bool mark = true) {
    std::string bytes = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The s suffix keeps the mark's zero bytes, which a plain C string would end at. Byte k of a unit
// takes bits 8k up in little-endian order and the reverse in big-endian, so U+1F600 little-endian
// gives 00 F6 01 00.
std::string Utf32(const std::u32string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\0\0\xFE\xFF"s : "\xFF\xFE\0\0"s;
    for (char32_t unit : text) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>(unit >> (8 * (bigEndian ? 3 - k : k)));
    }
    return bytes;
}

// The input with `count` x in front of its text (after its mark, in its encoding): the
// same numbers, met only after the first block.
std::string AfterFiller(const std::string& input, std::size_t count) {
    // The encoding and the mark's length come from the same detection the extractor uses, so the
    // filler matches the input's unit width.
    const DetectedEncoding detected = DetectEncoding(input);
    std::string x = "x";
    switch (detected.encoding) {
        case TextEncoding::Bytes:
            break;
        case TextEncoding::Utf16LittleEndian:
            x = "x\0"s;
            break;
        case TextEncoding::Utf16BigEndian:
            x = "\0x"s;
            break;
        case TextEncoding::Utf32LittleEndian:
            x = "x\0\0\0"s;
            break;
        case TextEncoding::Utf32BigEndian:
            x = "\0\0\0x"s;
            break;
    }
    std::string filler;
    for (std::size_t i = 0; i < count; ++i) filler += x;
    // The filler goes after the mark, so the mark still opens the input and is still recognised.
    // For mark-less input markSize is where the text begins, so the filler goes in front of it.
    return std::string(input).insert(detected.markSize, filler);
}

// One input with the exact text the sink must hold; the name appears only in failure messages.
struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

// Block sizes from one byte up, and sources that hand out every read whole or in odd
// pieces, or any bytes asked for: every case meets block and read edges at every position.
const std::size_t kBlockSizes[] = {1, 2, 3, 4, 7, 64, std::size_t{1} << 20};
// Only the first entry of each piece list is printed in failure messages, and it tells the four
// shapes apart.
const std::vector<std::size_t> kReadPieces[] = {{0}, {1}, {3, 1, 7, 2}, {kAnywhere}};
const std::size_t kThreads[] = {1, 3};

TEST(Extraction, FindsEveryNumberWhateverTheBlockSize) {
    // A 51-digit run and a 5001-digit run, each starting with a nonzero digit, test numbers far
    // longer than a block.
    const std::string longRun = "9" + std::string(50, '8');
    const std::string veryLongRun = "7" + std::string(5000, '6');
    const std::vector<Case> cases = {
        {"five digits", "12345", "12345\r\n"},
        {"four digits", "1234", ""},
        {"leading zeros", "0012345", "12345\r\n"},
        {"zeros leave four", "00001234", ""},
        {"twenty digits", "12345678901234567890", "12345678901234567890\r\n"},
        {"split by a letter", "12345a67890", "12345\r\n67890\r\n"},
        {"repeated", "QQ 12345, again 12345.", "12345\r\n12345\r\n"},
        {"full-width digits", "１２３４５６", ""},
        {"GBK around", "\xC7\xEB\xBC\xD3 12345 \xBA\xC3\xD3\xD1", "12345\r\n"},
        {"CR LF lines", "12345\r\n67890\r\n", "12345\r\n67890\r\n"},
        {"empty", "", ""},
        {"zero byte ends the text",
         "12345\0"
         "67890"s,
         "12345\r\n"},
        {"zero byte inside a run",
         "123\0"
         "45678"s,
         ""},
        {"zero byte first",
         "\0"
         "12345"s,
         ""},
        {"UTF-8 mark is just bytes",
         "\xEF\xBB\xBF"
         "12345",
         "12345\r\n"},
        {"long run inside text", "x" + longRun + "y12345", longRun + "\r\n12345\r\n"},
        {"long run at the end", "x" + longRun, longRun + "\r\n"},
        {"run longer than any carry", "x" + std::string(3000, '0') + veryLongRun + "x12345",
         veryLongRun + "\r\n12345\r\n"},
        {"long zeros, then a number", std::string(40, '0') + "123456", "123456\r\n"},
        {"long zeros, then too few", std::string(40, '0') + "1234 ", ""},
        {"long run, then a zero byte",
         longRun + "\0"
                   "12345"s,
         longRun + "\r\n"},
        // "表情😀123456 and 𠀀1234 x 😃98765": the last byte of each four-byte character is a digit's.
        {"GB18030 four-byte characters",
         "\xB1\xED\xC7\xE9\x94\x39\xFC\x36"
         "123456 and \x95\x32\x82\x36"
         "1234 x \x94\x39\xFC\x39"
         "98765",
         "123456\r\n98765\r\n"},
        {"GB18030 character, then zeros",
         "\x94\x39\xFC\x31"
         "0012345",
         "12345\r\n"},
        {"GB18030 character, then a long run", "\x94\x39\xFC\x36" + longRun, longRun + "\r\n"},
        {"GB18030 character, then long zeros and too few", "\x94\x39\xFC\x36" + std::string(60, '0') + "123 ", ""},
        {"UTF-8 letters between digits",
         "\xC3\xA9"
         "1\xC3\xA9"
         "12345",
         "12345\r\n"},
        {"UTF-16 LE", Utf16(u"QQ：12345，好友 67890。", false), "12345\r\n67890\r\n"},
        {"UTF-16 BE", Utf16(u"QQ：12345，好友 67890。", true), "12345\r\n67890\r\n"},
        {"UTF-16 ends at U+0000", Utf16(u"12345"s + u'\0' + u"67890", false), "12345\r\n"},
        {"UTF-16 surrogate pair between",
         Utf16(u"12345\U0001F600"
               "67890",
               true),
         "12345\r\n67890\r\n"},
        {"UTF-16 lone surrogate splits",
         Utf16(u"123\xD800"
               "45678\xDC00"
               "99999",
               false),
         "45678\r\n99999\r\n"},
        {"UTF-16 odd last byte", Utf16(u"12345", false) + "7", "12345\r\n"},
        {"UTF-16 mark only", "\xFF\xFE", ""},
        {"UTF-16 long run", Utf16(u"a" + std::u16string(longRun.begin(), longRun.end()), false), longRun + "\r\n"},
        {"UTF-16 LE without a mark", Utf16(u"QQ 12345, 67890", false, false), "12345\r\n67890\r\n"},
        {"UTF-16 BE without a mark", Utf16(u"QQ 12345, 67890", true, false), "12345\r\n67890\r\n"},
        {"UTF-16 without a mark, past the sample", Utf16(u"x" + std::u16string(130, u' ') + u"中12345", false, false),
         "12345\r\n"},
        {"too short to tell UTF-16",
         "1\0"
         "2\0"
         "3\0"s,
         ""},
        {"a zero out of step is no UTF-16",
         "1\0"
         "2\0"
         "3\0"
         "4\0"
         "\0"
         "5\0"s,
         ""},
        {"UTF-32 LE", Utf32(U"QQ：12345，\U0001F600 67890", false), "12345\r\n67890\r\n"},
        {"UTF-32 BE", Utf32(U"QQ：12345，\U0001F600 67890", true), "12345\r\n67890\r\n"},
        {"UTF-32 ends at U+0000", Utf32(U"12345"s + U'\0' + U"67890", false), "12345\r\n"},
        {"UTF-32 no character splits",
         Utf32(U"123\xD800"
               "45678\x110000"
               "99999",
               true),
         "45678\r\n99999\r\n"},
        {"UTF-32 characters shaped like four GB18030 bytes",
         Utf32(U"\x95"
               "1\xFC"
               "12345",
               false),
         "12345\r\n"},
        {"UTF-32 cut short", Utf32(U"12345", false) + "7\0"s, "12345\r\n"},
    };
    // The loops run every case at 2 filler counts × 7 block sizes × 4 piece shapes × 2 thread
    // counts, which is 112 runs per case.
    for (const Case& c : cases) {
        // 300 x push the same numbers past the first block, so they are found in the blocks that
        // follow and not only in the sample the encoding is told from.
        for (std::size_t filler : {0, 300}) {
            const std::string input = AfterFiller(c.input, filler);
            for (std::size_t blockSize : kBlockSizes) {
                for (const auto& pieces : kReadPieces) {
                    for (std::size_t threads : kThreads) {
                        // ASSERT_EQ stops at the first wrong combination, and the message names
                        // every parameter needed to repeat it.
                        ASSERT_EQ(Extract(input, blockSize, pieces, threads), c.expected)
                            << c.name << ", after " << filler << " x, block size " << blockSize << ", pieces of "
                            << pieces[0] << ", threads " << threads;
                    }
                }
            }
        }
    }
}

// The first block holds at least the bytes the encoding is told from, and the reads
// after it start where it ended: what straddles that edge is found as anywhere else.
TEST(Extraction, FindsWhatStraddlesTheFirstBlocksEdge) {
    for (std::size_t blockSize : {1, 64, 256, 1000}) {
        // The first block always covers at least the detection sample, so the first edge sits at
        // whichever is larger. With block size 1 the edge is the sample size.
        const std::size_t edge = std::max(blockSize, kEncodingSampleSize);
        // Filler makers in one-, two- and four-byte units, used to place digits a set distance
        // before the edge.
        const auto x = [](std::size_t n) { return std::string(n, 'x'); };
        const auto ux = [](std::size_t n) { return std::u16string(n, u'x'); };
        const auto Ux = [](std::size_t n) { return std::u32string(n, U'x'); };
        // The filler lengths place each feature against the edge. For example, x(edge - 3)
        // followed by seven digits leaves three digits before the edge and four after it.
        const std::vector<Case> cases = {
            {"run across the edge", x(edge - 3) + "1234567 ", "1234567\r\n"},
            {"run ends at the edge", x(edge - 5) + "12345x67890", "12345\r\n67890\r\n"},
            {"run starts at the edge", x(edge) + "12345", "12345\r\n"},
            {"zeros before the edge", x(edge - 3) + "00012345", "12345\r\n"},
            {"zero byte last in the block",
             x(edge - 6) + "12345\0"
                           "67890"s,
             "12345\r\n"},
            {"zero byte first after it",
             x(edge - 5) + "12345\0"
                           "67890"s,
             "12345\r\n"},
            {"zero byte splits a run at the edge",
             x(edge - 3) + "123\0"
                           "45678"s,
             ""},
            {"a mark's bytes at the edge are text",
             x(edge - 1) + "\xFF\xFE"
                           "12345",
             "12345\r\n"},
            {"a four-byte character across the edge",
             x(edge - 2) + "\x94\x39\xFC\x36"
                           "123456",
             "123456\r\n"},
            {"UTF-16 run across the edge", Utf16(ux((edge - 2) / 2 - 3) + u"1234567", true), "1234567\r\n"},
            {"UTF-32 run across the edge", Utf32(Ux((edge - 4) / 4 - 2) + U"1234567", false), "1234567\r\n"},
            {"UTF-16 without a mark, U+0000 past the sample",
             Utf16(ux(125) + u"1234567" + u'\0' + u"99999", false, false), "1234567\r\n"},
            {"a byte out of step ends the sample's UTF-16", Utf16(ux(127), false, false) + "y12345", ""},
        };
        // No extra filler is added here, because each case already places its feature at the edge.
        for (const Case& c : cases) {
            for (const auto& pieces : kReadPieces) {
                for (std::size_t threads : kThreads) {
                    ASSERT_EQ(Extract(c.input, blockSize, pieces, threads), c.expected)
                        << c.name << ", block size " << blockSize << ", pieces of " << pieces[0] << ", threads "
                        << threads;
                }
            }
        }
    }
}

// Random inputs of every encoding, long enough to pass the first block, against the
// plain reading of the whole input at once.
TEST(Extraction, StreamedMatchesThePlainReadingOnRandomInputs) {
    // A fixed seed makes every random input the same on each run, so a failure can be repeated.
    std::mt19937 random(20240607);
    // pick(n) is uniform over 0 to n-1.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Mostly digits and zeros, so runs of every length meet block edges.
    const std::string bytes = "000000123456789123456789 a\n\r\xC7\xD1\xFF\xFE"s + '\0';
    // The surrogates and 0x110000 are not valid characters, so the extractor must treat them as
    // separators. The zero ends the text.
    const std::u32string characters = U"0001234567890123456789x中\U0001F600\xD800\xDC00\x110000"s + U'\0';
    for (int round = 0; round < 1500; ++round) {
        // One input in four is short, under 40 bytes, and the rest are up to 699 bytes.
        const std::size_t length = pick(4) == 0 ? pick(40) : pick(700);
        std::string input;
        // Form 0 is raw bytes, forms 1 and 2 are UTF-32, and forms 3 to 5 are UTF-16. Only form 5
        // may leave out the mark.
        const int form = static_cast<int>(pick(6));
        if (form == 0) {
            for (std::size_t i = 0; i < length; ++i) {
                char c;
                // A zero byte is rare, so most inputs run to their end.
                do c = bytes[pick(bytes.size())];
                while (c == '\0' && pick(20) != 0);
                input += c;
            }
        } else {
            std::u32string text;
            // An unmarked UTF-16 input is told by its first units, so those stay ASCII.
            const bool mark = form != 5 || pick(3) == 0;
            // About one character per three bytes of the drawn length.
            for (std::size_t i = 0; i < length / 3; ++i) {
                char32_t c;
                do c = characters[pick(characters.size())];
                while ((c == U'\0' && pick(20) != 0) || (!mark && i < 140 && (c > 0x7F || c == U'\0')));
                text += c;
            }
            const bool bigEndian = pick(2) == 0;
            if (form <= 2) {
                input = Utf32(text, bigEndian);
            } else {
                std::u16string units;
                for (char32_t c : text) {
                    // Values above U+10FFFF have no UTF-16 form and are dropped.
                    if (c > 0x10FFFF) continue;
                    // Lone surrogates pass as single units. Characters above U+FFFF become a
                    // surrogate pair, so U+1F600 gives 0xF600 past 0x10000, which becomes D83D
                    // DE00.
                    if (c <= 0xFFFF) {
                        units += static_cast<char16_t>(c);
                    } else {
                        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                    }
                }
                input = Utf16(units, bigEndian, mark);
            }
            // One encoded input in four loses up to three trailing bytes, which leaves a final
            // unit cut short.
            if (pick(4) == 0) input.resize(input.size() - std::min<std::size_t>(input.size(), pick(4)));
        }
        // Block sizes from 1 to 32.
        const std::size_t blockSize = pick(32) + 1;
        // One input in four uses an offset-reading source. The rest get three random piece sizes.
        const std::vector<std::size_t> pieces = pick(4) == 0
                                                    ? std::vector<std::size_t>{kAnywhere}
                                                    : std::vector<std::size_t>{pick(9), pick(5) + 1, pick(300)};
        // Half the runs use one thread and the rest use 2 to 5.
        const std::size_t threads = pick(2) == 0 ? 1 : pick(4) + 2;
        // The plain reading goes over the whole input at once and is the reference for every
        // streamed split.
        ASSERT_EQ(Extract(input, blockSize, pieces, threads), test_support::PlainExtraction(input))
            << "block size " << blockSize << ", threads " << threads << ", input " << testing::PrintToString(input);
    }
}

TEST(Extraction, ReportsProgressPerBlockAndWritesInLargeChunks) {
    // 200 + 6 + 93 + 5 = 304 bytes, so the last progress report must equal the input's length.
    const std::string input = std::string(200, 'x') + "12345 " + std::string(93, 'y') + "67890";
    RegexObject regex = RegexObject::Create();
    MemorySource source(input);
    MemorySink sink;
    std::vector<std::uint64_t> done;
    ExtractionOptions options;
    options.blockSize = 64;
    // Returning true lets extraction go on. Every report must carry the full input size as its
    // total.
    options.progress = [&](std::uint64_t read, std::uint64_t total) {
        EXPECT_EQ(total, input.size());
        done.push_back(read);
        return true;
    };
    ASSERT_TRUE(ExtractNumbers(regex, source, sink, options).done());
    EXPECT_EQ(sink.written, "12345\r\n67890\r\n");
    // Both numbers reach the sink in a single write, not one write per number or per block.
    EXPECT_EQ(sink.writes, 1);
    // The first block holds what the encoding is told from.
    EXPECT_EQ(done, (std::vector<std::uint64_t>{kEncodingSampleSize, 304}));
}

TEST(Extraction, CommitsNothingWhenCancelledOrAnythingFails) {
    // 412 bytes, with one number near each end, so any failure after the first lines leaves real
    // output unwritten.
    const std::string input = "12345 " + std::string(400, 'x') + " 67890";
    struct Failure {
        const char* name;
        // npos means reads never fail. A count makes reads fail once that many bytes have been
        // handed out.
        std::size_t failReadAfter;
        bool failWrites;
        // -1 is never reached because the block counter starts at 1.
        int cancelAtBlock;
        // When set, the engine factory returns an empty pointer, giving a search object with
        // nothing to search with.
        bool noEngine;
        ExtractionResult::Outcome outcome;
        const char* reason;
    };
    const Failure failures[] = {
        {"cancel", std::string::npos, false, 2, false, ExtractionResult::Outcome::Cancelled, ""},
        {"read error", 300, false, -1, false, ExtractionResult::Outcome::ReadFailed, "Input/output error"},
        {"read error in the first block", 100, false, -1, false, ExtractionResult::Outcome::ReadFailed,
         "Input/output error"},
        {"write error", std::string::npos, true, -1, false, ExtractionResult::Outcome::WriteFailed,
         "No space left on device"},
        // A search object that can't search must not pass for one that found nothing.
        {"no search engine", std::string::npos, false, -1, true, ExtractionResult::Outcome::SearchFailed, ""},
    };
    for (const Failure& f : failures) {
        RegexObject regex =
            f.noEngine ? RegexObject::Create([] { return std::shared_ptr<RegexEngine>(); }) : RegexObject::Create();
        MemorySource source(input, {0}, f.failReadAfter);
        MemorySink sink;
        sink.failWrites = f.failWrites;
        int blocks = 0;
        ExtractionOptions options;
        options.blockSize = 32;
        // Each report counts one block, and the report whose count equals cancelAtBlock returns
        // false to cancel. In the cancel case that is the second report.
        options.progress = [&](std::uint64_t, std::uint64_t) { return ++blocks != f.cancelAtBlock; };
        const ExtractionResult result = ExtractNumbers(regex, source, sink, options);
        EXPECT_EQ(result.outcome, f.outcome) << f.name;
        EXPECT_EQ(result.reason, f.reason) << f.name;
        EXPECT_FALSE(sink.committed) << f.name;
        if (f.cancelAtBlock > 0) {
            // The cancel came on the second report, so only the first block, which is at least the
            // detection sample, and one 32-byte block were read.
            EXPECT_EQ(source.position(), kEncodingSampleSize + 32) << "reading stops at the cancel";
        }
    }
}

}  // namespace
}  // namespace morvane
