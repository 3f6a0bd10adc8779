/*
 * Tests NumberListSink, which passes CR LF-ended number lines from one or more inputs to a
 * ByteSink, either keeping every line or dropping any number already written. Each case feeds a
 * fresh list a sequence of Write and EndInput calls, then checks three things: the bytes that
 * reached a MemorySink, the list's numbersWritten count, and that Commit was never called.
 * EndInput finishes a line that an input left incomplete, so "99" cut short becomes "99\r\n", and
 * a line ending after only its CR gets its LF.
 */
#include "extract/number_list_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// In-memory ByteSink. Each write is appended to written, unless failWrites is set; then every
// write returns the same failure reason and nothing is kept.
class MemorySink : public ByteSink {
public:
    FileStatus Write(std::string_view bytes) override {
        if (failWrites) return FileStatus::Failure("No space left on device");
        written.append(bytes);
        return FileStatus::Success();
    }
    // Only records the call; the cases expect it never to happen, because committing is left to
    // the list's owner.
    FileStatus Commit() override {
        committed = true;
        return FileStatus::Success();
    }

    bool failWrites = false;
    bool committed = false;
    std::string written;
};

// A step equal to this text calls EndInput instead of Write (compared by value in the loop below).
constexpr const char* kEndInput = "<end of input>";

// Numbers of every length from 5 to 24 digits in one write, so that line ends fall at
// many places of the 64-byte words the list counts them in, and in the rest after them.
std::string NumbersOfEveryLength() {
    std::string list;
    // Lines of 5 to 24 nines make 20 numbers, the count that case expects. They take 290 digits
    // plus 40 line-end bytes, so 330 bytes in all: five full 64-byte words and 10 bytes after
    // them.
    for (int digits = 5; digits <= 24; ++digits) list += std::string(static_cast<std::size_t>(digits), '9') + "\r\n";
    return list;
}

struct ListCase {
    const char* name;
    NumberListSink::Repeats repeats;
    std::vector<std::string> steps;  // bytes written, or kEndInput
    std::string expected;
    // The numbersWritten value expected once every step has run.
    std::uint64_t count;
};

TEST(NumberListSinkTest, MakesOneListOfSeveralInputs) {
    using enum NumberListSink::Repeats;
    // In the long case, the second 10000-digit number and the second 12345 repeat earlier ones and
    // are dropped. The last number ends in 4999 eights, so it is new and is closed by EndInput.
    // That leaves 4 numbers.
    const ListCase cases[] = {
        {"kept as they come", Keep, {"12345\r\n67890\r\n", "12345\r\n", kEndInput}, "12345\r\n67890\r\n12345\r\n", 3},
        {"a number cut short by a failed read is ended",
         Keep,
         {"12345\r\n99", kEndInput, "55555\r\n", kEndInput},
         "12345\r\n99\r\n55555\r\n",
         3},
        {"line ends at every place in a word", Keep, {NumbersOfEveryLength()}, NumbersOfEveryLength(), 20},
        {"cut between CR and LF", Keep, {"12345\r", kEndInput}, "12345\r\n", 1},
        {"repeats dropped", Drop, {"12345\r\n67890\r\n12345\r\n67890\r\n"}, "12345\r\n67890\r\n", 2},
        {"lines in pieces", Drop, {"123", "45\r", "\n678", "90\r\n12", "345\r\n"}, "12345\r\n67890\r\n", 2},
        {"repeats across inputs",
         Drop,
         {"12345\r\n", kEndInput, "12345\r\n67890\r\n", kEndInput},
         "12345\r\n67890\r\n",
         2},
        {"long numbers",
         Drop,
         {"12345678901234567890\r\n1234567890123456789\r\n12345678901234567890\r\n1234567890123456789\r\n"},
         "12345678901234567890\r\n1234567890123456789\r\n",
         2},
        {"a number cut short, then repeated",
         Drop,
         {"12345\r\n6789", "0", kEndInput, "67890\r\n", kEndInput},
         "12345\r\n67890\r\n",
         2},
        {"nothing at all", Drop, {kEndInput, kEndInput}, "", 0},
        // Longer than the list passes on with the short ones: written from its own copy,
        // still after the numbers before it.
        {"a very long number in pieces, repeated",
         Drop,
         {"12345\r\n" + std::string(5000, '7'), std::string(5000, '8'), "\r\n67890\r\n" + std::string(5000, '7'),
          std::string(5000, '8') + "\r\n12345\r\n", std::string(5000, '7') + std::string(4999, '8'), kEndInput},
         "12345\r\n" + std::string(5000, '7') + std::string(5000, '8') + "\r\n67890\r\n" + std::string(5000, '7') +
             std::string(4999, '8') + "\r\n",
         4},
    };
    for (const ListCase& c : cases) {
        // A new output and list for each case, so numbers seen in one case can't cause drops in
        // the next.
        MemorySink output;
        NumberListSink list(output, c.repeats);
        for (const std::string& step : c.steps) {
            // Every step must succeed, including EndInput when nothing was written.
            const FileStatus status = step == kEndInput ? list.EndInput() : list.Write(step);
            EXPECT_TRUE(status.ok()) << c.name;
        }
        EXPECT_EQ(output.written, c.expected) << c.name;
        EXPECT_EQ(list.numbersWritten(), c.count) << c.name;
        EXPECT_FALSE(output.committed) << c.name << ": the list's owner commits the output";
    }
}

TEST(NumberListSinkTest, PassesOnAFailedWrite) {
    // Under both settings, the output's failure reason reaches the caller unchanged, and the
    // number that failed to write is not counted.
    for (const auto repeats : {NumberListSink::Repeats::Keep, NumberListSink::Repeats::Drop}) {
        MemorySink output;
        output.failWrites = true;
        NumberListSink list(output, repeats);
        EXPECT_EQ(list.Write("12345\r\n").reason(), "No space left on device");
        EXPECT_EQ(list.numbersWritten(), 0u);
    }
}

}  // namespace
}  // namespace morvane
