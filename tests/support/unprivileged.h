#pragma once
// CI runs as root, and root may write any file: a test about permissions proves
// nothing there. Such a test starts with
//     if (test_support::RanAgainAsNobody()) return;
// As root this runs the same test once more in a process of nobody's (through
// setpriv, no supplementary groups) and fails when that run fails; as anyone else
// it returns false and the test simply goes on. On Windows it always returns
// false: a read-only file refuses writes to every user, administrators included.

#include <gtest/gtest.h>

#ifdef _WIN32

namespace morvane::test_support {

inline bool RanAgainAsNobody() { return false; }

}  // namespace morvane::test_support

#else

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace morvane::test_support {

inline bool RanAgainAsNobody() {
    if (geteuid() != 0) return false;
    namespace fs = std::filesystem;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();

    // The build folder may lie where nobody cannot reach, so the program runs from a
    // copy in a folder anyone may enter, and writes into a temporary folder of its own.
    std::string scratch = (fs::temp_directory_path() / "morvane-nobody-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        ADD_FAILURE() << "cannot make a folder for the unprivileged run";
        return true;
    }
    const fs::path program = fs::path(scratch) / "test";
    const fs::path temporary = fs::path(scratch) / "tmp";
    const passwd* nobody = getpwnam("nobody");
    const group* nogroup = getgrnam("nogroup");
    std::error_code error;
    fs::copy_file("/proc/self/exe", program, error);
    if (!error) fs::create_directory(temporary, error);
    if (error || !nobody || !nogroup || chmod(scratch.c_str(), 0755) != 0 || chmod(program.c_str(), 0755) != 0 ||
        chown(temporary.c_str(), nobody->pw_uid, nogroup->gr_gid) != 0) {
        ADD_FAILURE() << "cannot prepare " << scratch << " for nobody: " << error.message();
        fs::remove_all(scratch, error);
        return true;
    }

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setenv("TMPDIR", temporary.c_str(), 1);
        execlp("setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", program.c_str(),
               filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    fs::remove_all(scratch, error);
    EXPECT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as nobody failed (its output is above); wait status " << status;
    return true;
}

}  // namespace morvane::test_support

#endif
