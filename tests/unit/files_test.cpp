// What files do the same way on every system; files_posix_test.cpp and
// files_win32_test.cpp hold where the systems differ.
#include "io/files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

using test_support::FilesTest;
using test_support::TempFolder;

TEST_F(FilesTest, UncommittedReplacementLeavesTheOldFileAndNoTrace) {
    const std::string target = folder_.WriteFile("list.txt", "old");
    {
        ReplacementFile file;
        ASSERT_TRUE(file.Open(target));
        ASSERT_TRUE(file.Write("new, never committed"));
        EXPECT_EQ(TempFolder::ReadFile(target), "old");
    }
    EXPECT_EQ(TempFolder::ReadFile(target), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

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

}  // namespace
}  // namespace morvane
