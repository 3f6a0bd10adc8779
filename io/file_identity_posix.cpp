/*
 * Tells regular files apart by device and inode, using stat for a path (which follows symbolic
 * links) and fstat for the standard descriptors.
 */
#include "io/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

// A failed call, or anything that is not a regular file, gives nothing. Otherwise st_dev becomes
// the volume and st_ino the file.
std::optional<FileIdentity> RegularFile(int statResult, const struct stat& status) {
    if (statResult != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> RegularFileOn(int fd) {
    struct stat status {};
    return RegularFile(fstat(fd, &status), status);
}

}  // namespace

std::optional<FileIdentity> RegularFileAt(const std::string& path) {
    struct stat status {};
    return RegularFile(stat(path.c_str(), &status), status);
}

std::optional<FileIdentity> RegularFileOnStandardInput() { return RegularFileOn(STDIN_FILENO); }
std::optional<FileIdentity> RegularFileOnStandardOutput() { return RegularFileOn(STDOUT_FILENO); }

}  // namespace morvane
