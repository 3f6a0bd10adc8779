// Loaded with LD_PRELOAD, makes the program meet a file system that keeps no
// permissions or owners (FAT over FUSE, some network shares): every fchmod and
// fchown fails with the error named in MORVANE_TEST_PERMISSIONS_ERROR.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

int Refuse() {
    const char* name = std::getenv("MORVANE_TEST_PERMISSIONS_ERROR");
    const struct {
        const char* name;
        int error;
    } errors[] = {{"ENOSYS", ENOSYS}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EPERM", EPERM}, {"EIO", EIO}};
    errno = ENOSYS;
    for (const auto& known : errors) {
        if (name && std::strcmp(name, known.name) == 0) errno = known.error;
    }
    return -1;
}

}  // namespace

extern "C" int fchmod(int, mode_t) { return Refuse(); }
extern "C" int fchown(int, uid_t, gid_t) { return Refuse(); }
