// What files do the same way on every system; files_posix_test.cpp and
// files_win32_test.cpp hold where the systems differ.
#include "io/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "io/interruptible_input.h"
#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

using test_support::FilesTest;
using test_support::TempFolder;

// Ten bytes read through an eight-byte buffer: the first read fills the buffer and the second
// returns the last two bytes with a good status.
TEST_F(FilesTest, InputKnowsItsSizeAndReadsToTheEnd) {
    InputFile input;
    ASSERT_TRUE(input.Open(folder_.WriteFile("in.txt", "0123456789")));
    EXPECT_EQ(input.Size(), 10u);
    char buffer[8];
    ReadResult first = input.Read(buffer, sizeof buffer);
    EXPECT_EQ(first.count, 8u);
    ReadResult last = input.Read(buffer, sizeof buffer);
    EXPECT_TRUE(last.status);
    EXPECT_EQ(std::string(buffer, last.count), "89");
}

// ReadAt must not move the position used by Read.
TEST_F(FilesTest, ReadAtTakesBytesFromAnyOffsetAndLeavesReadWhereItWas) {
    const std::string path = folder_.WriteFile("in.txt", "0123456789");
    InputFile file;
    ASSERT_TRUE(file.Open(path));
    InterruptibleInputFile interruptible;
    ASSERT_TRUE(interruptible.Open(path));
    struct Case {
        std::uint64_t offset;
        std::size_t size;
        std::string bytes;
    };
    // Reads that run past the end, or start at or beyond it, come back short or empty and still
    // succeed. A zero-size read succeeds with no bytes.
    const Case cases[] = {
        {0, 4, "0123"},                   // before where Read stands
        {5, 2, "56"},                     // after it
        {7, 8, "789"},                    // across the end: short, and no failure
        {10, 4, ""},                      // at the end
        {std::uint64_t{1} << 40, 4, ""},  // far past it
        {4, 0, ""},
    };
    for (ByteSource* input : {static_cast<ByteSource*>(&file), static_cast<ByteSource*>(&interruptible)}) {
        SCOPED_TRACE(input == &file ? "InputFile" : "InterruptibleInputFile");
        ASSERT_TRUE(input->ReadsAtOffsets());
        char buffer[16];
        // This moves Read three bytes in, so the ReadAt cases fall both before and after it.
        ASSERT_EQ(input->Read(buffer, 3).count, 3u);
        for (const Case& c : cases) {
            const ReadResult got = input->ReadAt(c.offset, buffer, c.size);
            EXPECT_TRUE(got.status) << c.offset << ": " << got.status.reason();
            EXPECT_EQ(std::string(buffer, got.count), c.bytes) << c.offset;
        }
        // Read picks up at byte 3 whatever ReadAt fetched in between, which shows ReadAt leaves
        // the read position alone.
        const ReadResult rest = input->Read(buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, rest.count), "3456789");
    }
}

// Threads reading blocks at offsets of their own while another reads the file from
// the start: every byte must come from where it was asked for.
TEST_F(FilesTest, ThreadsReadAtOffsetsBesideASequentialRead) {
    // 256 KiB of seeded random bytes, so any byte taken from the wrong offset shows up as a
    // mismatch.
    std::string bytes(1 << 18, '\0');
    std::mt19937 random(7);
    for (char& byte : bytes) byte = static_cast<char>(random());
    const std::string path = folder_.WriteFile("random.bin", bytes);
    InputFile file;
    ASSERT_TRUE(file.Open(path));
    InterruptibleInputFile interruptible;
    ASSERT_TRUE(interruptible.Open(path));
    for (ByteSource* input : {static_cast<ByteSource*>(&file), static_cast<ByteSource*>(&interruptible)}) {
        SCOPED_TRACE(input == &file ? "InputFile" : "InterruptibleInputFile");
        constexpr std::size_t kBlock = 1000;  // never page-aligned for long
        std::vector<int> wrongBlocks(4, 0);
        std::vector<std::thread> readers;
        for (std::size_t t = 0; t < wrongBlocks.size(); ++t) {
            readers.emplace_back([&, t] {
                std::string block(kBlock, '\0');
                for (std::size_t k = 0; k < 300; ++k) {
                    // Each offset keeps its whole 1000-byte block inside the file. For example,
                    // thread 1 at k = 1 reads from 4099 + 577 = 4676.
                    const std::size_t offset = (k * 4099 + t * 577) % (bytes.size() - kBlock);
                    const ReadResult got = input->ReadAt(offset, block.data(), kBlock);
                    // Each thread counts its own bad blocks in its own slot, so the threads share
                    // no counter.
                    if (!got.status || got.count != kBlock || block != bytes.substr(offset, kBlock)) ++wrongBlocks[t];
                }
            });
        }
        std::string sequential;
        char buffer[3000];
        // The sequential Read runs at the same time as the readers until it returns zero bytes.
        for (;;) {
            const ReadResult got = input->Read(buffer, sizeof buffer);
            if (got.count == 0) break;
            sequential.append(buffer, got.count);
        }
        // All readers are joined before their counts are checked.
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(wrongBlocks, std::vector<int>(wrongBlocks.size(), 0));
        EXPECT_TRUE(sequential == bytes) << "read " << sequential.size() << " of " << bytes.size() << " bytes";
    }
}

// Once interrupted, ReadAt must fail with no bytes and with the same reason Read gives.
TEST_F(FilesTest, AnInterruptedInputFailsAtOffsetsAsInRead) {
    InterruptibleInputFile input;
    ASSERT_TRUE(input.Open(folder_.WriteFile("in.txt", "QQ 12345")));
    input.Interrupt();
    char buffer[8];
    const ReadResult read = input.Read(buffer, sizeof buffer);
    ASSERT_FALSE(read.status);
    const ReadResult at = input.ReadAt(0, buffer, sizeof buffer);
    EXPECT_EQ(at.count, 0u);
    EXPECT_EQ(at.status.reason(), read.status.reason());
}

}  // namespace
}  // namespace morvane
