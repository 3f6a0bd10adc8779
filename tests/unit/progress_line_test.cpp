/*
 * Tests DescribeProgress, which turns a RunProgress into a line of text, and ProgressLine, which
 * draws that line on a stream, each draw beginning with a carriage return. ProgressLine takes its
 * time from a function passed to it, so the test moves time forward by hand and checks what the
 * stream received after each step.
 */
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace morvane {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLineTest, DescribesTheRun) {
    // Each RunProgress is built positionally from bytes read, an optional total, files done and
    // files in all. So 5 << 20 is 5.0 MiB, and 1536 << 10 is 1.5 MiB. A missing total drops the
    // "of" part, and a count of 1 says "file".
    const std::pair<RunProgress, std::string> cases[] = {
        {{5 << 20, 300u << 20, 3, 17}, "5.0 MiB of 300.0 MiB read, 3 of 17 files done"},
        {{1536 << 10, std::nullopt, 0, 2}, "1.5 MiB read, 0 of 2 files done"},
        {{0, 0, 1, 1}, "0.0 MiB of 0.0 MiB read, 1 of 1 file done"},
    };
    for (const auto& [progress, text] : cases) EXPECT_EQ(DescribeProgress(progress), text);
}

TEST(ProgressLineTest, AppearsAfterHalfASecondAndIsErasedAtTheEnd) {
    std::chrono::steady_clock::time_point now;
    std::ostringstream terminal;
    ProgressLine line(terminal, [&now] { return now; });

    now += milliseconds(400);
    line.Show({1 << 20, 4u << 20, 0, 2});
    EXPECT_EQ(terminal.str(), "") << "a short run shows nothing";

    // Shown first at 600 ms. At 650 ms the draw is skipped as too soon, and at 750 ms it is drawn
    // again.
    now += milliseconds(200);
    line.Show({2 << 20, 4u << 20, 1, 2});
    EXPECT_EQ(terminal.str(), "\r2.0 MiB of 4.0 MiB read, 1 of 2 files done");

    now += milliseconds(50);
    line.Show({3 << 20, 4u << 20, 1, 2});
    EXPECT_EQ(terminal.str(), "\r2.0 MiB of 4.0 MiB read, 1 of 2 files done") << "redrawn too soon";

    terminal.str("");
    now += milliseconds(100);
    line.Show({3 << 20, std::nullopt, 1, 2});
    const std::string shorter = "3.0 MiB read, 1 of 2 files done";
    // The old line had 42 characters and the new one has 31, so 11 spaces cover the rest before
    // the line is drawn again.
    EXPECT_EQ(terminal.str(), "\r" + shorter + std::string(11, ' ') + "\r" + shorter) << "the longer line is covered";

    terminal.str("");
    line.Erase();
    // Erasing writes spaces over the last line's length, and a second erase writes nothing.
    EXPECT_EQ(terminal.str(), "\r" + std::string(shorter.size(), ' ') + "\r");
    terminal.str("");
    line.Erase();
    EXPECT_EQ(terminal.str(), "") << "nothing left to erase";
}

}  // namespace
}  // namespace morvane
