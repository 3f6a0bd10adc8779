#include "io/files.h"

#if defined(_WIN32)
#error "files_posix.cpp is the POSIX implementation; CMake builds files_win32.cpp on Windows"
#else

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/posix_system.h"
#include "io/unfinished_files.h"

namespace morvane {

using posix_system::PageSize;
using posix_system::ReadFully;
using posix_system::SystemFailure;

namespace {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The descriptor a path names when it is one of the process's own. The kernel
// shows such a path as a link to the file behind the descriptor; writing there
// must reach the descriptor itself, where it stands, not replace that file.
std::optional<int> DescriptorNamedBy(const std::string& path) {
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    const std::string folders[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                   "/proc/" + std::to_string(getpid()) + "/fd/"};
    for (const std::string& folder : folders) {
        if (!path.starts_with(folder) || path.size() == folder.size()) continue;
        const char* const end = path.data() + path.size();
        int number = -1;
        const auto [stop, error] = std::from_chars(path.data() + folder.size(), end, number);
        if (error == std::errc() && stop == end) return number;
    }
    return std::nullopt;
}

constexpr char kNoLongerRegular[] = "not a regular file any more";

mode_t ModeForNewFiles() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

FileStatus WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return SystemFailure(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return FileStatus::Success();
}

}  // namespace

const std::string& FileStatus::reason() const {
    static const std::string none;
    return reason_ ? *reason_ : none;
}

// ---------------------------------------------------------------- InputFile

struct InputFile::Handle {
    int fd = -1;
    bool owned = false;  // the standard input stays open for whoever else uses it
    std::optional<std::uint64_t> size;
    std::optional<std::uint64_t> position;  // in a plain file, where the next read starts
    std::uint64_t start = 0;                // where the input began: stdin may have been read partly

    ~Handle() {
        if (owned && fd >= 0) close(fd);
    }

    FileStatus Inspect() {
        struct stat info {};
        if (fstat(fd, &info) != 0) return SystemFailure(errno);
        if (S_ISDIR(info.st_mode)) return SystemFailure(EISDIR);
        if (S_ISREG(info.st_mode)) {
            const off_t offset = lseek(fd, 0, SEEK_CUR);
            const off_t start = offset > 0 && offset <= info.st_size ? offset : 0;
            size = static_cast<std::uint64_t>(info.st_size - start);
            this->start = static_cast<std::uint64_t>(start);
            position = static_cast<std::uint64_t>(offset > 0 ? offset : 0);
            posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        }
        return FileStatus::Success();
    }
};

InputFile::InputFile() = default;
InputFile::~InputFile() = default;

FileStatus InputFile::Open(const std::string& path) {
    auto handle = std::make_unique<Handle>();
    handle->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle->fd < 0) return SystemFailure(errno);
    handle->owned = true;
    if (FileStatus status = handle->Inspect(); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

FileStatus InputFile::OpenRegularFile(const std::string& path) {
    auto handle = std::make_unique<Handle>();
    // Opening a pipe waits for a writer, maybe for good; without blocking it does not,
    // and the check below turns it away.
    handle->fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle->fd < 0) return SystemFailure(errno);
    handle->owned = true;
    struct stat info {};
    if (fstat(handle->fd, &info) != 0) return SystemFailure(errno);
    if (!S_ISREG(info.st_mode)) return FileStatus::Failure(kNoLongerRegular);
    const int flags = fcntl(handle->fd, F_GETFL);
    if (flags < 0 || fcntl(handle->fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return SystemFailure(errno);
    if (FileStatus status = handle->Inspect(); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

FileStatus CheckReadable(const std::string& path) {
    // Opening a FIFO, even without waiting, would let a writer that waits for its
    // reader go ahead and then lose what it writes once we close: only ask.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) return SystemFailure(errno);
    if (S_ISFIFO(named.st_mode) || S_ISSOCK(named.st_mode) || S_ISCHR(named.st_mode)) {
        return access(path.c_str(), R_OK) == 0 ? FileStatus::Success() : SystemFailure(errno);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return SystemFailure(errno);
    struct stat info {};
    const int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    close(fd);
    return error ? SystemFailure(error) : FileStatus::Success();
}

FileStatus InputFile::OpenStandardInput() {
    auto handle = std::make_unique<Handle>();
    handle->fd = STDIN_FILENO;
    if (FileStatus status = handle->Inspect(); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

ReadResult InputFile::Read(char* buffer, std::size_t size) {
    if (!handle_) return {0, SystemFailure(EBADF)};
    if (handle_->position) {
        const std::uint64_t page = PageSize();
        if (const std::uint64_t intoPage = *handle_->position % page; intoPage != 0) {
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, page - intoPage));
        }
    }
    // A pipe or terminal hands out a little at a time; the blocks stay large.
    ReadResult result = ReadFully(handle_->fd, buffer, size);
    if (handle_->position) *handle_->position += result.count;
    return result;
}

std::optional<std::uint64_t> InputFile::Size() const { return handle_ ? handle_->size : std::nullopt; }

bool InputFile::Seek(std::uint64_t offset) {
    if (!handle_ || !handle_->position) return false;
    const off_t target = static_cast<off_t>(handle_->start + offset);
    if (lseek(handle_->fd, target, SEEK_SET) != target) return false;
    handle_->position = static_cast<std::uint64_t>(target);
    return true;
}

bool InputFile::ReadsAtOffsets() const { return handle_ && handle_->position; }

// pread leaves the descriptor's offset alone, so the next Read starts where it
// would have, and threads reading at once need no lock.
ReadResult InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    if (!handle_ || !handle_->position) return {0, SystemFailure(handle_ ? ESPIPE : EBADF)};
    return ReadFully(handle_->fd, buffer, size, handle_->start + offset);
}

// ---------------------------------------------------------------- ReplacementFile

namespace {

std::atomic<bool> namedTemporaryFilesOnly{false};

std::string NameIn(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the descriptor it holds when it goes.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd = -1) : fd_(fd) {}
    ~OwnedDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The kernel's rule for a link it meets at the end of a path (fs.protected_symlinks,
// on by default in Debian): in a sticky folder that anyone may write to, a link is
// followed only by its owner, or when it belongs to the folder's owner; otherwise
// anyone could plant one there that sends someone else's output over a file of
// theirs. Links to the output are followed by our own hand, which the kernel does
// not see, so the rule is applied here, whatever the machine's setting.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) != kShared || link.st_uid == folder.st_uid || link.st_uid == geteuid();
}

constexpr char kPlantedLink[] =
    "Permission denied: in a sticky folder that anyone may write to, a symbolic link is followed only when it "
    "belongs to you or to the folder's owner";
constexpr int kMaxLinks = 40;  // the kernel's own limit

// Where a replacement's bytes go.
struct Target {
    std::optional<int> descriptor;       // a descriptor of the process's own, named by the path
    OwnedDescriptor folder;              // otherwise the folder that holds the file (O_PATH)
    std::string name;                    // and the file's name in it
    std::optional<struct stat> present;  // the file there now, never a link
};

// Follows a chain of symbolic links, even one that ends nowhere, so the file the
// user named is replaced where it really lives and the link itself survives. Each
// step works from the folder it opened, so the link judged is the link read, and the
// folder found is the one written to. It stops at a name of one of the process's
// descriptors.
FileStatus FindTarget(const std::string& path, Target& target) {
    OwnedDescriptor base;  // where the link that gave `current` lives
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        if ((target.descriptor = DescriptorNamedBy(current))) return FileStatus::Success();
        OwnedDescriptor folder(openat(base.get() >= 0 ? base.get() : AT_FDCWD, DirectoryOf(current).c_str(),
                                      O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) return SystemFailure(errno);
        std::string name = NameIn(current);
        if (name.empty()) return SystemFailure(EISDIR);
        const OwnedDescriptor entry(openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (entry.get() < 0 && errno != ENOENT) return SystemFailure(errno);
        struct stat info {};
        if (entry.get() >= 0 && fstat(entry.get(), &info) != 0) return SystemFailure(errno);
        if (entry.get() < 0 || !S_ISLNK(info.st_mode)) {
            if (entry.get() >= 0) target.present = info;
            target.folder = std::move(folder);
            target.name = std::move(name);
            return FileStatus::Success();
        }
        struct stat folderInfo {};
        if (fstat(folder.get(), &folderInfo) != 0) return SystemFailure(errno);
        if (!MayFollow(info, folderInfo)) return FileStatus::Failure(kPlantedLink);
        char body[PATH_MAX];
        const ssize_t length = readlinkat(entry.get(), "", body, sizeof body);
        if (length < 0) return SystemFailure(errno);
        current.assign(body, static_cast<std::size_t>(length));
        base = std::move(folder);
    }
    return SystemFailure(ELOOP);
}

// A hidden name beside the target for the new file, until it takes the target's place.
std::string TemporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".morvane-";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(generator)];
    return name;
}

constexpr int kNameAttempts = 100;

// What a file system without permissions or owners answers when asked to change them
// on a file it has just made for us: it does not do that at all (ENOSYS, EOPNOTSUPP),
// or not for anyone (EPERM, which no owner meets otherwise).
bool CannotHoldPermissions(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// Root gives the new file the old one's owner and group; anyone else can at least
// keep a group they belong to. Otherwise it stays the writer's, as any new file is.
void KeepOwnerAndGroup(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
}

}  // namespace

struct ReplacementFile::Handle {
    int fd = -1;
    bool direct = false;                  // a descriptor, device or pipe: nothing to replace
    int folder = -1;                      // the target's folder
    std::string name;                     // the target's name in it
    std::string temporary;                // the named stand-in; empty for an unnamed file
    int watch = -1;                       // the stand-in's slot among the unfinished files
    std::optional<struct stat> replaced;  // the file there now, if any
    mode_t mode = 0;
    bool committed = false;

    ~Handle() {
        if (fd >= 0) close(fd);
        if (!committed && !temporary.empty()) unlinkat(folder, temporary.c_str(), 0);
        ForgetUnfinishedFile(watch);
        if (folder >= 0) close(folder);
    }

    void CloseFile() {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    FileStatus Fail(int error) {
        CloseFile();
        return SystemFailure(error);
    }

    FileStatus OpenDescriptor(int number) {
        const int flags = fcntl(number, F_GETFL);
        if (flags < 0) return SystemFailure(errno);
        // What write(2) would answer, said before anything is read.
        if ((flags & O_ACCMODE) == O_RDONLY) return SystemFailure(EBADF);
        // A duplicate shares the offset and O_APPEND: the bytes follow whatever the
        // descriptor's other users wrote before, and theirs follow ours.
        fd = fcntl(number, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return SystemFailure(errno);
        direct = true;
        return FileStatus::Success();
    }

    FileStatus OpenBeside(const Target& target) {
        name = target.name;
        // The same folder, so the final rename never crosses a file system; opened
        // for reading too, so that the rename can be made durable.
        folder = openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) return SystemFailure(errno);
#if defined(O_TMPFILE)
        if (!namedTemporaryFilesOnly) {
            fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd >= 0) return FileStatus::Success();
            // What a file system without unnamed files answers.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return SystemFailure(errno);
        }
#endif
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const EndingSignalsHeld held;
            const std::string candidate = TemporaryName();
            fd = openat(folder, candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd >= 0) {
                temporary = candidate;
                watch = WatchUnfinishedFile(folder, temporary.c_str());
                return FileStatus::Success();
            }
            if (errno != EEXIST) return SystemFailure(errno);
        }
        return SystemFailure(EEXIST);
    }

    // Gives the unnamed file a hidden name and renames that over the target. Between
    // the two the name is watched, and this thread holds the ending signals back.
    FileStatus LinkIn() {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const EndingSignalsHeld held;
            const std::string candidate = TemporaryName();
            if (!Link(candidate)) {
                if (errno == EEXIST) continue;
                return SystemFailure(errno);
            }
            const int slot = WatchUnfinishedFile(folder, candidate.c_str());
            const bool renamed = renameat(folder, candidate.c_str(), folder, name.c_str()) == 0;
            const int error = errno;
            if (!renamed) unlinkat(folder, candidate.c_str(), 0);
            ForgetUnfinishedFile(slot);
            return renamed ? FileStatus::Success() : SystemFailure(error);
        }
        return SystemFailure(EEXIST);
    }

    bool Link(const std::string& as) const {
        // Through /proc any user may link an unnamed file in; AT_EMPTY_PATH needs a
        // privilege, but works where /proc is not mounted.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (linkat(AT_FDCWD, self.c_str(), folder, as.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
#if defined(AT_EMPTY_PATH)
        if (errno == ENOENT) return linkat(fd, "", folder, as.c_str(), AT_EMPTY_PATH) == 0;
#endif
        return false;
    }
};

ReplacementFile::ReplacementFile() = default;
ReplacementFile::~ReplacementFile() = default;

void ReplacementFile::UseNamedTemporaryFiles(bool named) { namedTemporaryFilesOnly = named; }

FileStatus ReplacementFile::Open(const std::string& path) {
    if (path.empty()) return SystemFailure(ENOENT);
    auto handle = std::make_unique<Handle>();
    Target target;
    if (FileStatus status = FindTarget(path, target); !status) return status;

    if (target.descriptor) {
        if (FileStatus status = handle->OpenDescriptor(*target.descriptor); !status) return status;
        handle_ = std::move(handle);
        return FileStatus::Success();
    }

    if (target.present) {
        const struct stat& info = *target.present;
        if (S_ISDIR(info.st_mode)) return SystemFailure(EISDIR);
        if (!S_ISREG(info.st_mode)) {
            handle->fd = openat(target.folder.get(), target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            if (handle->fd < 0) return SystemFailure(errno);
            handle->direct = true;
            handle_ = std::move(handle);
            return FileStatus::Success();
        }
        // Renaming over a read-only file would succeed; the user marked it so to keep it.
        if (faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) return SystemFailure(errno);
        handle->replaced = info;
        handle->mode = info.st_mode & 07777;
    } else {
        handle->mode = ModeForNewFiles();
    }

    if (FileStatus status = handle->OpenBeside(target); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

FileStatus ReplacementFile::Write(std::string_view bytes) {
    if (!handle_ || handle_->fd < 0 || handle_->committed) return SystemFailure(EBADF);
    return WriteAll(handle_->fd, bytes);
}

FileStatus ReplacementFile::Commit() {
    if (!handle_ || handle_->fd < 0 || handle_->committed) return SystemFailure(EBADF);
    Handle& handle = *handle_;
    if (handle.direct) {
        const int fd = handle.fd;
        handle.fd = -1;
        handle.committed = true;
        return close(fd) == 0 ? FileStatus::Success() : SystemFailure(errno);
    }
    // Owner and group before the mode: changing them clears setuid and setgid. Both
    // after the writes, which clear them too for a writer without the privilege.
    if (handle.replaced) KeepOwnerAndGroup(handle.fd, *handle.replaced);
    if (fchmod(handle.fd, handle.mode) != 0) {
        if (!CannotHoldPermissions(errno)) return handle.Fail(errno);
        // Made for its owner's reading and writing alone, the new file errs on the
        // safe side.
        warning_ = std::string("permissions not set: ") + std::strerror(errno);
    }
    // The data must be on disk before the name points at it, or a crash right
    // after the rename could leave an empty file where the old one was.
    if (fsync(handle.fd) != 0) return handle.Fail(errno);
    if (handle.temporary.empty()) {
        if (FileStatus status = handle.LinkIn(); !status) {
            handle.CloseFile();
            return status;
        }
    } else {
        if (renameat(handle.folder, handle.temporary.c_str(), handle.folder, handle.name.c_str()) != 0)
            return handle.Fail(errno);
        ForgetUnfinishedFile(handle.watch);
        handle.watch = -1;
    }
    handle.committed = true;
    handle.CloseFile();
    // Makes the rename itself durable; a folder that refuses this has still been updated.
    fsync(handle.folder);
    return FileStatus::Success();
}

// ---------------------------------------------------------------- StandardOutput

FileStatus StandardOutput::Write(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }

FileStatus StandardOutput::Commit() { return FileStatus::Success(); }

}  // namespace morvane

#endif
