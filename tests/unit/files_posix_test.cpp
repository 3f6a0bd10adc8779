// Files on Linux: permission bits, symbolic links, the C library's reasons.
#include "io/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using test_support::FilesTest;
using test_support::TempFolder;

TEST_F(FilesTest, ReplacementKeepsPermissionsAndNewFilesGetTheUsualOnes) {
    const std::string existing = folder_.WriteFile("existing.txt", "old");
    fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(Replace(existing, "new"));
    EXPECT_EQ(TempFolder::ReadFile(existing), "new");
    EXPECT_EQ(fs::status(existing).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A file made the ordinary way shows what the user's file-creation mask allows.
    const std::string ordinary = folder_.WriteFile("ordinary.txt", "");
    ASSERT_TRUE(Replace(folder_.PathOf("fresh.txt"), "new"));
    EXPECT_EQ(fs::status(folder_.PathOf("fresh.txt")).permissions(), fs::status(ordinary).permissions());
}

TEST_F(FilesTest, ReplacementThroughASymbolicLinkKeepsTheLink) {
    const std::string real = folder_.WriteFile("real.txt", "old");
    fs::create_symlink("real.txt", folder_.PathOf("link.txt"));
    fs::create_symlink("not yet there.txt", folder_.PathOf("dangling.txt"));

    ASSERT_TRUE(Replace(folder_.PathOf("link.txt"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(folder_.PathOf("link.txt")));
    EXPECT_EQ(TempFolder::ReadFile(real), "through the link");

    ASSERT_TRUE(Replace(folder_.PathOf("dangling.txt"), "made at the end of the link"));
    EXPECT_TRUE(fs::is_symlink(folder_.PathOf("dangling.txt")));
    EXPECT_EQ(TempFolder::ReadFile(folder_.PathOf("not yet there.txt")), "made at the end of the link");
}

TEST_F(FilesTest, FailuresCarryTheSystemsReason) {
    fs::create_directory(folder_.path() / "folder");
    InputFile input;
    EXPECT_EQ(input.Open(folder_.PathOf("missing.txt")).reason(), "No such file or directory");
    EXPECT_EQ(input.Open(folder_.PathOf("folder")).reason(), "Is a directory");
    ReplacementFile output;
    EXPECT_EQ(output.Open(folder_.PathOf("folder")).reason(), "Is a directory");
    EXPECT_EQ(output.Open(folder_.PathOf("missing folder/out.txt")).reason(), "No such file or directory");
}

}  // namespace
}  // namespace morvane
