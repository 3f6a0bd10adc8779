#pragma once
// A file read on one thread that another thread may give up at any moment, even
// while the file has nothing to hand out: a FIFO or pipe whose other end is silent
// or not yet opened. Once interrupted, the input is never read again, so a writer
// that comes later hands all of its bytes to whoever reads next, not to a reader
// that was given up. Opening never waits for a writer either.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "io/files.h"

namespace morvane {

class InterruptibleInputFile final : public ByteSource {
public:
    InterruptibleInputFile();
    ~InterruptibleInputFile() override;
    InterruptibleInputFile(const InterruptibleInputFile&) = delete;
    InterruptibleInputFile& operator=(const InterruptibleInputFile&) = delete;

    // A folder is refused here ("Is a directory") rather than at the first read.
    FileStatus Open(const std::string& path);

    // Fails once interrupted, at once, whatever it was waiting for.
    ReadResult Read(char* buffer, std::size_t size) override;
    std::optional<std::uint64_t> Size() const override;
    // A plain file only: a workbook's parts are read out of the order they are stored in.
    bool Seek(std::uint64_t offset) override;
    // A plain file only; interrupted, it fails as `Read` does.
    bool ReadsAtOffsets() const override;
    ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

    // From any thread, at any time, even before Open: the open or read in progress,
    // and every later one, fails without taking a byte from the input.
    void Interrupt() noexcept;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

}  // namespace morvane
