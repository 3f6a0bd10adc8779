// Files on Linux: unnamed temporaries, permission bits, owners, symbolic links,
// signals, pipes, a standard input partly read before us, the C library's reasons.
#include "io/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/interruptible_input.h"
#include "tests/support/files_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using test_support::FilesTest;
using test_support::TempFolder;

TEST_F(FilesTest, UncommittedReplacementLeavesTheOldFileAndNoTrace) {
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

    fs::create_directory(folder_.path() / "elsewhere");
    fs::create_symlink("../link.txt", folder_.path() / "elsewhere" / "chain.txt");
    ASSERT_TRUE(Replace(folder_.PathOf("elsewhere/chain.txt"), "through a chain"));
    EXPECT_TRUE(fs::is_symlink(folder_.PathOf("elsewhere/chain.txt")));
    EXPECT_EQ(TempFolder::ReadFile(real), "through a chain");

    ASSERT_TRUE(Replace(folder_.PathOf("dangling.txt"), "made at the end of the link"));
    EXPECT_TRUE(fs::is_symlink(folder_.PathOf("dangling.txt")));
    EXPECT_EQ(TempFolder::ReadFile(folder_.PathOf("not yet there.txt")), "made at the end of the link");
}

// Debian's kernel refuses to follow such a link (fs.protected_symlinks); links to
// the output are followed by the program's own hand, so it must refuse them itself,
// whatever this machine's setting.
TEST_F(FilesTest, ALinkInAStickySharedFolderIsFollowedOnlyWhereTheKernelWould) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can plant a link that belongs to someone else";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    struct Case {
        const char* name;
        mode_t folderMode;
        bool folderIsNobodys;
        bool linkIsNobodys;
        bool followed;
    };
    const Case cases[] = {
        {"someone else's link in a sticky folder anyone may write to", 01777, false, true, false},
        {"one's own link there", 01777, false, false, true},
        {"the folder owner's link there", 01777, true, true, true},
        {"someone else's link in a folder without the sticky bit", 0777, false, true, true},
        {"someone else's link in a sticky folder only its owner writes to", 01755, false, true, true},
    };
    const std::string victim = folder_.WriteFile("victim.conf", "root's own");
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
    int index = 0;
    for (const Case& c : cases) {
        const std::string shared = folder_.PathOf("shared " + std::to_string(++index));
        fs::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        if (c.folderIsNobodys) {
            ASSERT_EQ(chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        const std::string link = shared + "/QQ.txt";
        fs::create_symlink(victim, link);
        if (c.linkIsNobodys) {
            ASSERT_EQ(lchown(link.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }

        const FileStatus status = Replace(link, "numbers");
        EXPECT_EQ(status.ok(), c.followed) << c.name << ": " << status.reason();
        EXPECT_EQ(TempFolder::ReadFile(victim), c.followed ? "numbers" : "root's own") << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        if (!c.followed) {
            EXPECT_NE(status.reason().find("symbolic link"), std::string::npos) << status.reason();
        }
        folder_.WriteFile("victim.conf", "root's own");
    }
}

TEST_F(FilesTest, AFileFoundAsRegularIsOpenedOnlyWhileItStillIsOne) {
    // A pipe with no writer would block an ordinary open for good; should it, the
    // alarm ends this test instead of leaving it hanging.
    const std::string pipe = folder_.PathOf("was a file.txt");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    alarm(60);
    for (const std::string& path : {pipe, std::string("/dev/null"), folder_.PathOf("")}) {
        InputFile input;
        EXPECT_EQ(input.OpenRegularFile(path).reason(), "not a regular file any more") << path;
    }
    alarm(0);
    InputFile plain;
    ASSERT_TRUE(plain.OpenRegularFile(folder_.WriteFile("plain.txt", "QQ 12345")));
    char buffer[16];
    const ReadResult read = plain.Read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, read.count), "QQ 12345");
}

TEST_F(FilesTest, OnlyAPlainFileReadsAtOffsets) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string fifo = folder_.PathOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(60);  // should an open wait for a writer after all
    InputFile device;
    ASSERT_TRUE(device.Open("/dev/null"));
    InputFile piped;
    ASSERT_TRUE(piped.Open("/dev/fd/" + std::to_string(ends[0])));
    InterruptibleInputFile waiting;
    ASSERT_TRUE(waiting.Open(fifo));
    alarm(0);
    for (ByteSource* input :
         {static_cast<ByteSource*>(&device), static_cast<ByteSource*>(&piped), static_cast<ByteSource*>(&waiting)}) {
        EXPECT_FALSE(input->ReadsAtOffsets());
        char byte = 0;
        const ReadResult at = input->ReadAt(0, &byte, 1);
        EXPECT_EQ(at.count, 0u);
        EXPECT_EQ(at.status.reason(), "Illegal seek");
    }
    close(ends[0]);
    close(ends[1]);
}

// Whoever ran us may have read the start of a redirected standard input; our offsets
// count from where it stood when we got it. In a child, which may give its standard
// input away.
TEST_F(FilesTest, StandardInputReadsAtOffsetsFromWhereItWasHandedOver) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string path = folder_.WriteFile("in.txt", "skipped|0123456789");
    const auto readsFromWhereItBegan = [&path] {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0 || lseek(fd, 8, SEEK_SET) != 8 || dup2(fd, STDIN_FILENO) != STDIN_FILENO) return false;
        InputFile input;
        if (!input.OpenStandardInput() || !input.ReadsAtOffsets()) return false;
        char buffer[8];
        const ReadResult at = input.ReadAt(2, buffer, 3);
        const ReadResult next = input.Read(buffer + at.count, 2);
        const std::string got(buffer, at.count + next.count);
        std::fprintf(stderr, "read \"%s\"\n", got.c_str());
        return at.status && next.status && got == "23401";
    };
    EXPECT_EXIT(std::_Exit(readsFromWhereItBegan() ? 0 : 1), ::testing::ExitedWithCode(0), "");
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
    std::vector<Case> cases = {
        {"exit()", true, [] { std::exit(3); }, ExitedWithCode(3)},
        {"a fatal error's exit", true,
         [] {
             RemoveUnfinishedFiles();
             std::_Exit(4);
         },
         ExitedWithCode(4)},
        {"SIGKILL, unnamed", false, [] { std::raise(SIGKILL); }, KilledBySignal(SIGKILL)},
    };
    // Each signal whose default action ends a process. Left out are those a
    // sanitizer takes over for itself (SIGSEGV, SIGBUS, SIGFPE); the handling is the same.
    for (const int signal :
         {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGUSR1, SIGUSR2,  SIGPIPE, SIGALRM,
          SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMAX}) {
        // One ignored by whoever started the tests stays ignored, as it should.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        cases.push_back({strsignal(signal), true, [signal] { std::raise(signal); }, KilledBySignal(signal)});
    }
    const std::string target = folder_.WriteFile("list.txt", "old");
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                const rlimit noCoreDump{};  // SIGQUIT and its kin would leave one in the build folder
                setrlimit(RLIMIT_CORE, &noCoreDump);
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
