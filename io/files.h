#pragma once
// Reading a file block by block, and writing one so that a reader never sees it
// half written: a failed or cancelled write leaves the file that was there whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// How a file operation went: fine, or failed for the reason the system gave
// (its own words, e.g. "No such file or directory").
class [[nodiscard]] FileStatus {
public:
    static FileStatus Success() { return FileStatus(); }
    static FileStatus Failure(std::string reason) { return FileStatus(std::move(reason)); }

    bool ok() const { return !reason_; }
    explicit operator bool() const { return ok(); }
    // Empty when the operation went fine.
    const std::string& reason() const;

private:
    FileStatus() = default;
    explicit FileStatus(std::string reason) : reason_(std::move(reason)) {}
    std::optional<std::string> reason_;
};

struct [[nodiscard]] ReadResult {
    std::size_t count = 0;  // bytes placed in the buffer; 0 at the end of the input
    FileStatus status = FileStatus::Success();
};

// Where bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Places up to `size` bytes in the buffer. Only a count of 0 means the input has
    // ended: a pipe, for one, hands out what it has, and fewer bytes come back.
    virtual ReadResult Read(char* buffer, std::size_t size) = 0;
    // The input's length when it is known in advance (a plain file), for progress.
    virtual std::optional<std::uint64_t> Size() const = 0;
    // Moves the next read to `offset` bytes from where the input began, where the
    // input allows it (a plain file does, a pipe doesn't). A document is a zip whose
    // parts are read in the order a person sees them, not the order they are stored.
    virtual bool Seek(std::uint64_t /*offset*/) { return false; }
    // Whether `ReadAt` works: a plain file's bytes can be read in any order, by several
    // threads at once, while a pipe's can only be taken as they come.
    virtual bool ReadsAtOffsets() const { return false; }
    // Places up to `size` bytes from `offset` bytes after where the input began in the
    // buffer, from any thread and beside `Read`, whose next read stays where it was.
    // The buffer is filled unless the input ends first. Only where `ReadsAtOffsets`.
    virtual ReadResult ReadAt(std::uint64_t /*offset*/, char* /*buffer*/, std::size_t /*size*/) {
        return {0, FileStatus::Failure("Illegal seek")};
    }
};

// Where bytes go. Nothing counts as written before Commit succeeds.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual FileStatus Write(std::string_view bytes) = 0;
    virtual FileStatus Commit() = 0;
};

// A file opened for reading, or the standard input. A read fills the buffer as far
// as the input allows, except that one starting inside a page of a plain file stops
// at that page's end: the kernel copies whole, aligned pages fastest, so every read
// after it starts at a page boundary.
class InputFile final : public ByteSource {
public:
    InputFile();
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // A folder is refused here ("Is a directory") rather than at the first read.
    FileStatus Open(const std::string& path);
    // For a file that was a regular file when it was found: one put in its place
    // since, a pipe or a device, is refused rather than opened, and never waited for.
    FileStatus OpenRegularFile(const std::string& path);
    FileStatus OpenStandardInput();

    ReadResult Read(char* buffer, std::size_t size) override;
    std::optional<std::uint64_t> Size() const override;
    bool Seek(std::uint64_t offset) override;
    bool ReadsAtOffsets() const override;
    ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

// Whether the file can be opened for reading now: it exists, may be read, and is no
// folder. Nothing is read, and a FIFO with no writer yet does not hold it up.
FileStatus CheckReadable(const std::string& path);

// Replaces a file as a whole. The bytes go to a file in the target's own folder
// that has no name yet (Linux's O_TMPFILE), so a run that is killed, or a power
// cut, leaves nothing behind; Commit makes it durable, links it in and renames it
// over the target in one step. Where the file system has no unnamed files, a
// hidden named one stands in, removed by the destructor, by any signal that ends
// the process but SIGKILL, by exit() and by RemoveUnfinishedFiles. On Windows the
// new file always has a name, and is marked for deletion when its last handle
// closes, so the system removes it however the process ends. Without a successful
// Commit the target is left as it was.
//
// The new file is a new file: other hard links to the target keep the old bytes.
// It gets the old file's permission bits (setuid, setgid and sticky included) and,
// where the process may set them, its owner and group. A target that is a symbolic
// link is replaced at the file it names, unless the kernel would refuse to follow
// that link (someone else's, in a sticky folder anyone may write to, such as /tmp).
// A device or pipe (/dev/null) is written directly, since it cannot be replaced,
// and so is a path that names one of the process's open descriptors (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N): the bytes go to that descriptor where
// it stands, appending if it appends, and whatever it names is never replaced.
class ReplacementFile final : public ByteSink {
public:
    ReplacementFile();
    ~ReplacementFile() override;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Fails early when the target could not be replaced: a folder, a missing
    // folder, a read-only file, a folder without write access, a descriptor that is
    // closed or open only for reading.
    FileStatus Open(const std::string& path);

    FileStatus Write(std::string_view bytes) override;
    FileStatus Commit() override;

    // After a Commit that succeeded: what the new file could not be given (its
    // permission bits), in the system's words; empty when it got everything. A file
    // system without permissions (FAT, some FUSE and network ones) refuses them, and
    // the new bytes are worth more than the bits.
    const std::string& Warning() const { return warning_; }

    // For tests: behave as on a file system without unnamed files.
    static void UseNamedTemporaryFiles(bool named);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string warning_;
};

// Removes the named temporary files of replacements still in progress. Safe inside
// a signal handler; for a path that ends the process without unwinding (std::_Exit).
void RemoveUnfinishedFiles() noexcept;

// The standard output. Bytes go out as they are written and cannot be taken back,
// so Commit has nothing left to do.
class StandardOutput final : public ByteSink {
public:
    FileStatus Write(std::string_view bytes) override;
    FileStatus Commit() override;
};

}  // namespace morvane
