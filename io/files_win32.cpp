#include "io/files.h"

#if !defined(_WIN32)
#error "files_win32.cpp is the Windows implementation; CMake builds files_posix.cpp elsewhere"
#else

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "io/utf16_text.h"
#include "io/win32_system.h"

namespace morvane {

using namespace win32_system;

namespace {

// Wine 8's ReplaceFileW now and then returns with RSI overwritten (always with 0x70),
// a register the x64 calling convention says it must keep: the caller's next write
// through it crashed about once in 150 replacements. Called from here, where every
// register the convention keeps is declared lost after the call, it can't harm the
// caller: this function's own epilogue puts the caller's values back. On Windows
// the registers come back untouched anyway, and this costs a few saves.
[[gnu::noinline]] BOOL ReplaceFileKeepingCallersRegisters(const wchar_t* replaced, const wchar_t* replacement,
                                                          DWORD flags) {
    const BOOL done = ReplaceFileW(replaced, replacement, nullptr, flags, nullptr, nullptr);
#if defined(__GNUC__) && defined(__x86_64__)
    asm volatile("" ::
                     : "rbx", "rsi", "rdi", "r12", "r13", "r14", "r15", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
                       "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory");
#endif
    return done;
}

// ReadFile and WriteFile count in DWORDs; larger requests go in pieces.
constexpr std::size_t kLargestTransfer = 1u << 30;

// Up to `size` bytes from `offset` when given (a synchronous handle still returns only
// once the read is done), else from the file pointer. A pipe or console hands out a
// little at a time: reading goes on until the buffer is full so that a short count can
// mean the end. The Win32 handle is read directly: no C runtime text mode can turn
// CR LF into LF on the way.
ReadResult ReadFully(HANDLE handle, char* buffer, std::size_t size, std::optional<std::uint64_t> offset) {
    ReadResult result;
    while (result.count < size) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(size - result.count, kLargestTransfer));
        OVERLAPPED at{};
        if (offset) {
            at.Offset = static_cast<DWORD>(*offset + result.count);
            at.OffsetHigh = static_cast<DWORD>((*offset + result.count) >> 32);
        }
        if (!ReadFile(handle, buffer + result.count, wanted, &got, offset ? &at : nullptr)) {
            const DWORD error = GetLastError();
            // The writing end of a pipe closed, or the offset is at or past the end.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
            result.status = SystemFailure(error);
            break;
        }
        if (got == 0) break;
        result.count += got;
    }
    return result;
}

FileStatus WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!WriteFile(handle, bytes.data(), size, &written, nullptr)) return LastFailure();
        if (written == 0) return SystemFailure(ERROR_WRITE_FAULT);  // rather than trying forever
        bytes.remove_prefix(written);
    }
    return FileStatus::Success();
}

// Marks an open file for deletion when its last handle closes, or takes that back:
// a temporary file then disappears by itself when the program dies before its
// commit, instead of piling up beside the user's files.
bool SetDeleteOnClose(HANDLE handle, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

std::wstring TemporaryNameIn(const std::wstring& folder) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t value = random();
    std::wstring path = folder + L"\\.morvane-";
    for (int shift = 60; shift >= 0; shift -= 4) path += L"0123456789abcdef"[(value >> shift) & 0xf];
    return path + L".tmp";
}

}  // namespace

const std::string& FileStatus::reason() const {
    static const std::string none;
    return reason_ ? *reason_ : none;
}

// ---------------------------------------------------------------- InputFile

struct InputFile::Handle {
    OwnedHandle owned;
    HANDLE handle = INVALID_HANDLE_VALUE;  // the standard input is used, not owned
    std::optional<std::uint64_t> size;
    std::optional<std::uint64_t> start;  // a file on disk only: where the input began
    // In a file on disk, where the next Read starts. Every read there names its offset:
    // ReadFile moves the file pointer to wherever ReadAt stopped, and putting it back
    // would race with ReadAt on other threads.
    std::uint64_t position = 0;

    FileStatus Inspect() {
        if (GetFileType(handle) != FILE_TYPE_DISK) return FileStatus::Success();
        FILE_STANDARD_INFO information;
        if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &information, sizeof information))
            return LastFailure();
        if (information.Directory) return SystemFailure(kIsAFolder);
        const LONGLONG length = information.EndOfFile.QuadPart;
        // A redirected standard input may have been read partly by whoever ran us.
        LARGE_INTEGER position;
        if (!SetFilePointerEx(handle, LARGE_INTEGER{}, &position, FILE_CURRENT)) position.QuadPart = 0;
        const LONGLONG start = position.QuadPart > 0 && position.QuadPart <= length ? position.QuadPart : 0;
        size = static_cast<std::uint64_t>(length - start);
        this->start = static_cast<std::uint64_t>(start);
        this->position = static_cast<std::uint64_t>(std::max<LONGLONG>(position.QuadPart, 0));
        return FileStatus::Success();
    }
};

InputFile::InputFile() = default;
InputFile::~InputFile() = default;

FileStatus InputFile::Open(const std::string& path) {
    std::wstring absolute;
    if (FileStatus status = AbsolutePath(path, absolute); !status) return status;
    auto handle = std::make_unique<Handle>();
    // Shared every way, so that a file an editor or another program holds open
    // can still be read. Folders open too (backup semantics), to be refused by name.
    handle->owned.Reset(CreateFileW(SystemPath(absolute).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle->owned.valid()) return LastFailure();
    handle->handle = handle->owned.get();
    if (FileStatus status = handle->Inspect(); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

// A folder on Windows holds no pipes or devices (they live in namespaces of their
// own), so whatever is found there now opens as a file, without waiting.
FileStatus InputFile::OpenRegularFile(const std::string& path) { return Open(path); }

FileStatus CheckReadable(const std::string& path) {
    // A pipe opened here would give its one connection to this check, and the job
    // that reads it later would find it busy: devices answer only when read.
    if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return FileStatus::Success();
    InputFile file;
    return file.Open(path);
}

FileStatus InputFile::OpenStandardInput() {
    auto handle = std::make_unique<Handle>();
    handle->handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle->handle == INVALID_HANDLE_VALUE) return LastFailure();
    if (handle->handle == nullptr) return SystemFailure(ERROR_INVALID_HANDLE);  // started without one
    if (FileStatus status = handle->Inspect(); !status) return status;
    handle_ = std::move(handle);
    return FileStatus::Success();
}

ReadResult InputFile::Read(char* buffer, std::size_t size) {
    if (!handle_) return {0, SystemFailure(ERROR_INVALID_HANDLE)};
    std::optional<std::uint64_t> offset;
    if (handle_->start) offset = handle_->position;
    ReadResult result = ReadFully(handle_->handle, buffer, size, offset);
    handle_->position += result.count;
    return result;
}

std::optional<std::uint64_t> InputFile::Size() const { return handle_ ? handle_->size : std::nullopt; }

// Every read in a file on disk names its offset, so a seek is only where the next one starts.
bool InputFile::Seek(std::uint64_t offset) {
    if (!handle_ || !handle_->start) return false;
    handle_->position = *handle_->start + offset;
    return true;
}

bool InputFile::ReadsAtOffsets() const { return handle_ && handle_->start; }

// The handle is synchronous: the system serialises reads through it, each at the
// offset it names, so threads may read at once without a lock of ours.
ReadResult InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    if (!handle_ || !handle_->start) return {0, SystemFailure(handle_ ? ERROR_SEEK_ON_DEVICE : ERROR_INVALID_HANDLE)};
    return ReadFully(handle_->handle, buffer, size, *handle_->start + offset);
}

// ---------------------------------------------------------------- ReplacementFile

struct ReplacementFile::Handle {
    OwnedHandle file;
    std::wstring target;
    std::wstring temporary;  // empty when writing straight to a device (NUL, CON)
    bool targetExists = false;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // for the new file
    bool committed = false;

    ~Handle() {
        // Closing a temporary file still marked for deletion removes it; this is
        // for one whose mark was taken back by a commit that failed after it.
        file.Close();
        if (!committed && !temporary.empty()) DeleteFileW(temporary.c_str());
    }

    // Why replacing the target failed. ReplaceFileW says only that the old file
    // could not be removed; asking for that access by hand gives the reason
    // (another program has it open, say).
    static DWORD ReplaceFailure(const std::wstring& target) {
        const DWORD error = GetLastError();
        if (error != ERROR_UNABLE_TO_REMOVE_REPLACED) return error;
        const OwnedHandle probe(CreateFileW(target.c_str(), DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return probe.valid() ? error : GetLastError();
    }

    FileStatus MoveIntoPlace() {
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return LastFailure();
        committed = true;
        return FileStatus::Success();
    }

    FileStatus ReplaceTarget() {
        // ReplaceFileW keeps what the user gave the old file: its attributes, its
        // permissions (ACL), its creation time.
        if (ReplaceFileKeepingCallersRegisters(target.c_str(), temporary.c_str(),
                                               REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS)) {
            committed = true;
            return FileStatus::Success();
        }
        const DWORD error = ReplaceFailure(target);
        switch (error) {
            case ERROR_FILE_NOT_FOUND:  // the old file went away meanwhile
                return MoveIntoPlace();
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT: {
                // The old file is gone already and the new one still has its
                // temporary name: finish by hand, and never delete the only copy.
                FileStatus moved = MoveIntoPlace();
                if (!moved) temporary.clear();
                return moved;
            }
            default:
                return SystemFailure(error);
        }
    }
};

ReplacementFile::ReplacementFile() = default;
ReplacementFile::~ReplacementFile() = default;

FileStatus ReplacementFile::Open(const std::string& path) {
    auto handle = std::make_unique<Handle>();
    std::wstring absolute;
    if (FileStatus status = AbsolutePath(path, absolute); !status) return status;
    handle->target = SystemPath(absolute);

    if (IsDevicePath(absolute)) {
        handle->file.Reset(CreateFileW(handle->target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        if (!handle->file.valid()) return LastFailure();
        handle_ = std::move(handle);
        return FileStatus::Success();
    }

    const DWORD attributes = GetFileAttributesW(handle->target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A missing file is made; a missing folder is an error.
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) return SystemFailure(error);
    } else {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SystemFailure(kIsAFolder);
        // Replacing a read-only file would succeed; the user marked it so to keep it.
        if (attributes & FILE_ATTRIBUTE_READONLY) return SystemFailure(ERROR_ACCESS_DENIED);
        // The right the replacement needs, and no program holding the file open
        // against it: better said now than after the whole input was read.
        const OwnedHandle probe(CreateFileW(handle->target.c_str(), DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        if (!probe.valid()) return LastFailure();
        handle->targetExists = true;
        // The new file starts with the old one's attributes (hidden, say), so they
        // survive where ReplaceFileW does not carry them over (Wine).
        handle->attributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    }

    // Same folder, so the final rename never crosses volumes.
    const std::wstring folder = absolute.substr(0, absolute.find_last_of(L'\\'));
    for (int attempt = 0; attempt < 16 && !handle->file.valid(); ++attempt) {
        handle->temporary = SystemPath(TemporaryNameIn(folder));
        handle->file.Reset(CreateFileW(handle->temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                       handle->attributes, nullptr));
        if (!handle->file.valid() && GetLastError() != ERROR_FILE_EXISTS) {
            const DWORD error = GetLastError();
            handle->temporary.clear();
            return SystemFailure(error);
        }
    }
    if (!handle->file.valid()) return SystemFailure(ERROR_FILE_EXISTS);
    if (!SetDeleteOnClose(handle->file.get(), true)) return LastFailure();  // closing removes it
    handle_ = std::move(handle);
    return FileStatus::Success();
}

FileStatus ReplacementFile::Write(std::string_view bytes) {
    if (!handle_ || !handle_->file.valid() || handle_->committed) return SystemFailure(ERROR_INVALID_HANDLE);
    return WriteAll(handle_->file.get(), bytes);
}

FileStatus ReplacementFile::Commit() {
    if (!handle_ || !handle_->file.valid() || handle_->committed) return SystemFailure(ERROR_INVALID_HANDLE);
    Handle& handle = *handle_;
    if (handle.temporary.empty()) {
        handle.committed = true;
        return handle.file.Close() ? FileStatus::Success() : LastFailure();
    }
    // The data must be on disk before the name points at it, or a crash right
    // after the rename could leave an empty file where the old one was.
    if (!FlushFileBuffers(handle.file.get())) return LastFailure();
    if (!SetDeleteOnClose(handle.file.get(), false)) return LastFailure();
    if (!handle.file.Close()) return LastFailure();
    return handle.targetExists ? handle.ReplaceTarget() : handle.MoveIntoPlace();
}

// NTFS has no unnamed files: every temporary here has a name, so there is nothing
// to switch.
void ReplacementFile::UseNamedTemporaryFiles(bool) {}

// Nothing to remove by hand: a temporary is marked delete-on-close from the moment it
// is made (Open), and the system closes every handle of a process however it ends,
// TerminateProcess and crashes included, so it goes by itself. The mark is taken back
// only inside Commit, just before the rename, and a failing Commit deletes the file
// on its own.
void RemoveUnfinishedFiles() noexcept {}

// ---------------------------------------------------------------- StandardOutput

// The Win32 handle is written directly: no C runtime text mode can turn the
// list's CR LF into CR CR LF on the way.
FileStatus StandardOutput::Write(std::string_view bytes) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE) return LastFailure();
    if (output == nullptr) return SystemFailure(ERROR_INVALID_HANDLE);  // started without one
    return WriteAll(output, bytes);
}

FileStatus StandardOutput::Commit() { return FileStatus::Success(); }

}  // namespace morvane

#endif
