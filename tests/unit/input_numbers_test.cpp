/*
 * Feeds tar archives built in memory through ExtractInputNumbers and checks the numbers written,
 * the outcome and the progress reports. TarMember makes one ustar member. Extract runs a
 * single-threaded extraction that keeps repeats, checks each progress report against the archive's
 * size, and can pass on a callback that cancels.
 */
#include "app/input_numbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/memory_streams.h"

namespace morvane {
namespace {

using namespace std::string_literals;
using test_support::MemorySink;
using test_support::MemorySource;

// Fields sit at fixed header offsets: the name, the mode, the size in eleven octal digits, the
// modification time, the type '0' for a regular file, and the "ustar" magic with version "00".
std::string TarMember(const std::string& name, const std::string& content) {
    std::string header(512, '\0');
    header.replace(0, name.size(), name);
    header.replace(100, 7, "0000644");
    char octal[16];
    std::snprintf(octal, sizeof octal, "%011zo", content.size());
    header.replace(124, 11, octal);
    header.replace(136, 11, "00000000000");
    header[156] = '0';
    header.replace(257, 8,
                   "ustar\0"
                   "00"s);
    // The checksum sums every header byte with its own field read as eight spaces. It is then
    // written as six octal digits and a NUL, which leaves the last space in place.
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(octal, sizeof octal, "%06o", sum);
    header.replace(148, 7, std::string(octal, 6) + '\0');
    // Content is padded to a whole block: 8 bytes gain 504 zeros, while exactly 512 bytes gain
    // none because of the outer modulo.
    return header + content + std::string((512 - content.size() % 512) % 512, '\0');
}

struct Extracted {
    ExtractionResult result;
    std::string numbers;
    std::uint64_t lastDone = 0;
};

Extracted Extract(const std::string& bytes, const std::function<bool(std::uint64_t, std::uint64_t)>& progress = {}) {
    MemorySource file(bytes);
    MemorySink output;
    NumberListSink list(output, NumberListSink::Repeats::Keep);
    RegexObject regex = RegexObject::Create();
    ExtractionOptions options;
    options.threads = 1;
    Extracted run;
    options.progress = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, bytes.size());
        EXPECT_LE(done, total);
        run.lastDone = done;
        return progress ? progress(done, total) : true;
    };
    run.result = ExtractInputNumbers(regex, file, list, options);
    run.numbers = output.written;
    return run;
}

TEST(InputNumbersTest, MembersNeverJoinEachOthersDigits) {
    // The two trailing blocks of zeros end the archive.
    const Extracted run =
        Extract(TarMember("a.txt", "QQ 12345") + TarMember("b.txt", "67890 x") + std::string(1024, '\0'));
    EXPECT_TRUE(run.result.done());
    EXPECT_EQ(run.numbers, "12345\r\n67890\r\n");
}

TEST(InputNumbersTest, ProgressIsTheFilesBytesAndCancelsInsideAMember) {
    std::string big;
    while (big.size() < (std::size_t{8} << 20)) big += "QQ 123456 ";
    const std::string tar = TarMember("big.txt", big) + std::string(1024, '\0');

    const Extracted whole = Extract(tar);
    EXPECT_TRUE(whole.result.done());
    // Each ten-byte "QQ 123456 " yields "123456\r\n", which is eight bytes.
    EXPECT_EQ(whole.numbers.size(), big.size() / 10 * 8);
    EXPECT_GT(whole.lastDone, tar.size() / 2);

    int calls = 0;
    // The callback allows the first report and refuses the second, so extraction stops inside the
    // single member.
    const Extracted cancelled = Extract(tar, [&](std::uint64_t, std::uint64_t) { return ++calls < 2; });
    EXPECT_EQ(cancelled.result.outcome, ExtractionResult::Outcome::Cancelled);
    EXPECT_LT(cancelled.numbers.size(), whole.numbers.size() / 4);
}

TEST(InputNumbersTest, AMemberThatCannotBeReadIsNamedAndTheRestIsRead) {
    // A compound file in a tar whose header is all zeros: damaged.
    const std::string legacy = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(1000, '\0');
    const Extracted run = Extract(TarMember("old.doc", legacy) + TarMember("b.txt", "67890") + std::string(1024, '\0'));
    EXPECT_EQ(run.result.outcome, ExtractionResult::Outcome::ReadFailed);
    // The reason carries the member's name, and reading still goes on to the next member.
    EXPECT_EQ(run.result.reason, "old.doc: the file is damaged or incomplete");
    EXPECT_EQ(run.numbers, "67890\r\n");
}

}  // namespace
}  // namespace morvane
