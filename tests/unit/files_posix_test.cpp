// Files on Linux: unnamed temporary files, permission bits and owners, symbolic
// links, the C library's reasons, the ways a run can end.
#include "io/files.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using test_support::FilesTest;
using test_support::TempFolder;

TEST_F(FilesTest, UncommittedReplacementNamedOrNotLeavesNoTrace) {
    // Unnamed, the new file never shows in the folder; named, it shows only until
    // the replacement is given up.
    for (const bool named : {false, true}) {
        ReplacementFile::UseNamedTemporaryFiles(named);
        const std::string target = folder_.WriteFile("list.txt", "old");
        {
            ReplacementFile file;
            ASSERT_TRUE(file.Open(target));
            ASSERT_TRUE(file.Write("new, never committed"));
            EXPECT_EQ(EntryCount(), named ? 2u : 1u) << "named: " << named;
        }
        EXPECT_EQ(TempFolder::ReadFile(target), "old");
        EXPECT_EQ(EntryCount(), 1u) << "named: " << named;
        ReplacementFile::UseNamedTemporaryFiles(false);
    }
}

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

TEST_F(FilesTest, RootKeepsTheOwnerGroupAndEveryModeBit) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string theirs = folder_.WriteFile("theirs.txt", "old");
    ASSERT_EQ(chown(theirs.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 02640), 0);  // after chown, which clears setgid
    fs::create_hard_link(theirs, folder_.PathOf("another link.txt"));

    for (const bool named : {false, true}) {
        ReplacementFile::UseNamedTemporaryFiles(named);
        ASSERT_TRUE(Replace(theirs, named ? "named" : "unnamed"));
        ReplacementFile::UseNamedTemporaryFiles(false);
        struct stat info {};
        ASSERT_EQ(stat(theirs.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, nobody->pw_uid) << "named: " << named;
        EXPECT_EQ(info.st_gid, nobody->pw_gid) << "named: " << named;
        EXPECT_EQ(info.st_mode & 07777, 02640u) << "named: " << named;
    }
    EXPECT_EQ(TempFolder::ReadFile(theirs), "named");
    // A new file, as with sed -i: the other name still holds the old bytes.
    EXPECT_EQ(TempFolder::ReadFile(folder_.PathOf("another link.txt")), "old");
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

// A run ended half way, in a process of its own, leaves the old file and nothing else.
TEST_F(FilesTest, AnEndedRunLeavesOnlyTheOldFile) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
    using ::testing::ExitedWithCode;
    using ::testing::KilledBySignal;
    struct Case {
        const char* name;
        bool named;
        std::function<void()> end;
        std::function<bool(int)> died;
    };
    const Case cases[] = {
        {"SIGINT", true, [] { std::raise(SIGINT); }, KilledBySignal(SIGINT)},
        {"SIGTERM", true, [] { std::raise(SIGTERM); }, KilledBySignal(SIGTERM)},
        {"SIGHUP", true, [] { std::raise(SIGHUP); }, KilledBySignal(SIGHUP)},
        {"exit()", true, [] { std::exit(3); }, ExitedWithCode(3)},
        {"a fatal error's exit", true,
         [] {
             RemoveUnfinishedFiles();
             std::_Exit(4);
         },
         ExitedWithCode(4)},
        {"SIGKILL, unnamed", false, [] { std::raise(SIGKILL); }, KilledBySignal(SIGKILL)},
    };
    const std::string target = folder_.WriteFile("list.txt", "old");
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                ReplacementFile::UseNamedTemporaryFiles(c.named);
                ReplacementFile file;
                if (file.Open(target) && file.Write("half a list")) c.end();
                std::_Exit(99);
            },
            c.died, "")
            << c.name;
        EXPECT_EQ(TempFolder::ReadFile(target), "old") << c.name;
        EXPECT_EQ(EntryCount(), 1u) << c.name;
    }
}

TEST(ReplacementSignalsTest, ASignalIgnoredFromTheStartStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no handler taken over yet
    const auto finishesDespiteHangUp = [] {
        std::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
        ReplacementFile::UseNamedTemporaryFiles(true);
        TempFolder folder;
        const std::string target = folder.PathOf("list.txt");
        ReplacementFile file;
        if (!file.Open(target) || !file.Write("all of it")) return false;
        std::raise(SIGHUP);
        return file.Commit() && TempFolder::ReadFile(target) == "all of it";
    };
    EXPECT_EXIT(std::_Exit(finishesDespiteHangUp() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace morvane
