#include "extract/parallel_extraction.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "extract/four_byte_character_digits.h"
#include "extract/number_lines.h"
#include "extract/page_buffer.h"
#include "io/large_buffer.h"

namespace morvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kShortestNumber = 5;
constexpr std::size_t kBefore = 3;  // the bytes before a text that tell whether its first digits are hidden

// A number is five digits at least, and all those written by a worker are followed by
// a byte that is no digit: with its line end, a number takes at most 7/6 of the text
// it comes from.
constexpr std::size_t OutputLimit(std::size_t text) { return text + text / 6 + 8 + kNumberLineSlack; }

// Each buffer starts on a page: the kernel copies a file's cached pages fastest into
// page-aligned memory.
constexpr std::size_t PageRounded(std::size_t size) { return (size + kPageSize - 1) / kPageSize * kPageSize; }

struct Chunk {
    char* in = nullptr;                         // the text, then room for a word's copy past it
    std::size_t size = 0;                       // the text's bytes: those read, up to the first zero byte
    std::size_t read = 0;                       // the bytes read
    unsigned char before[kBefore] = {};         // the input's bytes before the text, as they were
    bool readByWorker = false;                  // the text is still to be read, from `offset`
    std::uint64_t offset = 0;                   // where the text begins in the input
    bool last = false;                          // the input ends with this text
    FileStatus status = FileStatus::Success();  // the worker's read, when it failed
    // What the worker found: the digits the text begins with, [0, headEnd), and ends
    // with, [tailStart, size), and the lines of the numbers between them. A text of
    // digits only is all head.
    std::size_t headEnd = 0;
    std::size_t tailStart = 0;
    char* out = nullptr;
    std::size_t outSize = 0;
    bool done = false;
};

// The text stops at the first zero byte; nothing after it is read. A worker finds the
// zero in its own pass; the thread reading a pipe looks as it reads, to know to stop.
void EndAtZero(Chunk& chunk) {
    if (const void* zero = std::memchr(chunk.in, 0, chunk.size)) {
        chunk.size = static_cast<std::size_t>(static_cast<const char*>(zero) - chunk.in);
        chunk.last = true;
    }
}

class ParallelExtraction {
public:
    ParallelExtraction(ByteSource& input, ByteSink& output, std::uint64_t bytesRead, std::uint64_t total,
                       std::size_t threads, const ExtractionOptions& options, std::size_t firstSize)
        : input_(input),
          output_(output),
          options_(options),
          workersRead_(input.ReadsAtOffsets()),
          // Every chunk's buffers are made at once: held to a size memory can bear.
          chunkSize_(std::clamp<std::size_t>(options.parallelBlockSize, 1, std::size_t{1} << 30)),
          capacity_(std::max(chunkSize_, firstSize)),
          bytesRead_(bytesRead),
          nextOffset_(bytesRead),
          total_(total),
          // Reading runs ahead of the workers by one chunk each, and each may finish
          // one chunk more while the oldest waits to be written: no thread waits for
          // a free chunk while the others are busy.
          chunks_(2 * threads + 2),
          buffer_(chunks_.size() * (PageRounded(capacity_ + kNumberLineSlack) + PageRounded(OutputLimit(capacity_)))) {
        char* at = buffer_.data();
        for (Chunk& chunk : chunks_) {
            chunk.in = at;
            at += PageRounded(capacity_ + kNumberLineSlack);
            chunk.out = at;
            at += PageRounded(OutputLimit(capacity_));
        }
        workers_.reserve(threads);
        try {
            for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No room for another thread's stack (a process held to a small address
            // space): the threads there are do the work, or this one alone does.
        }
    }

    ~ParallelExtraction() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            // After a failure, a cancel or the input's end, what is queued is dropped:
            // only the chunks being searched are finished.
            abandoned_ = true;
        }
        queued_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    ExtractionResult Run(std::string_view start) {
        Chunk& first = chunks_[0];
        std::memcpy(first.in, start.data(), start.size());
        first.size = start.size();  // its bytes are counted as read already
        Readied(first);
        Publish(first);
        for (;;) {
            // What is finished goes out first; the oldest chunk is waited for when
            // none is free, or when the input has been read to its end.
            while (written_ < published_ && (readToEnd_ || published_ - written_ == chunks_.size() || OldestDone())) {
                bool last = false;
                if (ExtractionResult result = WriteOldest(last); !result.done() || last) return result;
                if (workersRead_ && options_.progress && !options_.progress(bytesRead_, total_)) {
                    return {ExtractionResult::Outcome::Cancelled, {}};
                }
            }
            Chunk& chunk = chunks_[published_ % chunks_.size()];
            Reset(chunk);
            if (workersRead_) {
                chunk.readByWorker = true;
                chunk.offset = nextOffset_;
                nextOffset_ += chunkSize_;
            } else {
                if (FileStatus status = Fill(chunk); !status) {
                    return {ExtractionResult::Outcome::ReadFailed, status.reason()};
                }
                Readied(chunk);
                readToEnd_ = chunk.last;
            }
            Publish(chunk);
            if (!workersRead_ && chunk.read != 0 && options_.progress && !options_.progress(bytesRead_, total_)) {
                return {ExtractionResult::Outcome::Cancelled, {}};
            }
        }
    }

private:
    static void Reset(Chunk& chunk) {
        chunk.size = chunk.read = 0;
        chunk.readByWorker = chunk.last = chunk.done = false;
        chunk.status = FileStatus::Success();
    }

    // Reads until the chunk is full or the input has ended: a pipe hands out a few
    // pages at a time, and a chunk of those would cost a hand-over each.
    FileStatus Fill(Chunk& chunk) {
        while (chunk.read < chunkSize_) {
            const ReadResult read = input_.Read(chunk.in + chunk.read, chunkSize_ - chunk.read);
            if (!read.status) return read.status;
            if (read.count == 0) {
                chunk.last = true;
                break;
            }
            bytesRead_ += read.count;
            chunk.read += read.count;
        }
        chunk.size = chunk.read;
        return FileStatus::Success();
    }

    // A chunk read by this thread: its text ends at a zero byte, and the next chunk's
    // text comes after it.
    void Readied(Chunk& chunk) {
        EndAtZero(chunk);
        std::memcpy(chunk.before, before_, kBefore);
        KeepBefore(chunk.before, chunk.in, chunk.size, before_);
    }

    bool OldestDone() {
        std::lock_guard lock(mutex_);
        return chunks_[written_ % chunks_.size()].done;
    }

    ExtractionResult WriteOldest(bool& last) {
        Chunk& chunk = chunks_[written_ % chunks_.size()];
        {
            std::unique_lock lock(mutex_);
            awaited_ = &chunk;
            finished_.wait(lock, [&] { return chunk.done; });
            awaited_ = nullptr;
        }
        ++written_;
        if (!chunk.status) return {ExtractionResult::Outcome::ReadFailed, chunk.status.reason()};
        if (workersRead_) bytesRead_ += chunk.read;
        last = chunk.last;
        const char* text = chunk.in;
        FileStatus status = Continue(text, chunk.headEnd);
        if (status && chunk.headEnd < chunk.size) {
            status = EndRun();
            if (status && chunk.outSize != 0) status = output_.Write({chunk.out, chunk.outSize});
            if (status) status = Continue(text + chunk.tailStart, chunk.size - chunk.tailStart);
        }
        if (status && last) status = EndRun();
        if (!status) return {ExtractionResult::Outcome::WriteFailed, status.reason()};
        return {};
    }

    // The run of digits open at the end of the chunks written goes on with these.
    FileStatus Continue(const char* digits, std::size_t size) {
        std::size_t from = 0;
        if (numberDigits_ == 0) {
            // Leading zeros never belong to a number.
            while (from < size && digits[from] == '0') ++from;
        }
        const std::size_t count = size - from;
        if (count == 0) return FileStatus::Success();
        const std::uint64_t had = numberDigits_;
        numberDigits_ += count;
        if (numberDigits_ < kShortestNumber) {
            std::memcpy(held_ + had, digits + from, count);
            return FileStatus::Success();
        }
        if (had < kShortestNumber && had != 0) {
            if (FileStatus status = output_.Write({held_, static_cast<std::size_t>(had)}); !status) return status;
        }
        return output_.Write({digits + from, count});
    }

    FileStatus EndRun() {
        const bool number = numberDigits_ >= kShortestNumber;
        numberDigits_ = 0;
        return number ? output_.Write(kLineEnd) : FileStatus::Success();
    }

    void Publish(Chunk& chunk) {
        if (workers_.empty()) {
            ++published_;
            ++taken_;
            if (chunk.readByWorker) ReadAt(chunk);
            Search(chunk);
            chunk.done = true;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            ++published_;
        }
        queued_.notify_one();
    }

    void Work() {
        for (;;) {
            Chunk* chunk;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [&] { return taken_ < published_ || closing_; });
                if (taken_ == published_ || abandoned_) return;
                chunk = &chunks_[taken_++ % chunks_.size()];
            }
            if (chunk->readByWorker) ReadAt(*chunk);
            Search(*chunk);
            bool awaited;
            {
                std::lock_guard lock(mutex_);
                chunk->done = true;
                awaited = awaited_ == chunk;
            }
            // Waking the writing thread for a chunk it cannot write yet costs a switch
            // to it and back, on another core.
            if (awaited) finished_.notify_one();
        }
    }

    void ReadAt(Chunk& chunk) {
        // The bytes before the input began are zeros, which begin no character.
        const std::size_t back = static_cast<std::size_t>(std::min<std::uint64_t>(kBefore, chunk.offset));
        std::memset(chunk.before, 0, kBefore);
        ReadResult read =
            input_.ReadAt(chunk.offset - back, reinterpret_cast<char*>(chunk.before) + kBefore - back, back);
        if (read.status) read = input_.ReadAt(chunk.offset, chunk.in, chunkSize_);
        if (!read.status) {
            chunk.status = read.status;
            chunk.last = true;
            return;
        }
        chunk.size = chunk.read = read.count;
        chunk.last = read.count < chunkSize_;
    }

    void Search(Chunk& chunk) {
        chunk.outSize = 0;
        chunk.headEnd = chunk.tailStart = chunk.size;
        if (!chunk.status) return;
        const char* text = chunk.in;
        const std::size_t size = chunk.size;
        // A digit that ends a four-byte character is none: a run's first digit may be one.
        const auto endsCharacter = [&](std::size_t at) {
            const auto byte = [&](std::size_t back) { return ByteBefore(chunk.before, text, at, back); };
            return IsFourByteCharacter(byte(3), byte(2), byte(1), byte(0));
        };
        std::size_t headEnd = 0;
        if (size != 0 && !endsCharacter(0)) {
            while (headEnd < size && IsAsciiDigit(text[headEnd])) ++headEnd;
        }
        chunk.headEnd = headEnd;
        if (headEnd == size) return;
        std::size_t tailStart = size;
        while (tailStart > headEnd && IsAsciiDigit(text[tailStart - 1])) --tailStart;
        if (tailStart < size && endsCharacter(tailStart)) ++tailStart;
        chunk.tailStart = tailStart;
        unsigned char before[kBefore];
        KeepBefore(chunk.before, text, headEnd, before);
        const NumberLines lines = WriteNumberLines(text + headEnd, tailStart - headEnd, before, chunk.out);
        if (headEnd + lines.textSize < tailStart) {
            // A zero byte ends the input here: the chunk is searched again as the
            // shorter text, whose digits at the end are its tail.
            chunk.size = headEnd + lines.textSize;
            chunk.last = true;
            Search(chunk);
            return;
        }
        chunk.outSize = lines.outSize;
    }

    ByteSource& input_;
    ByteSink& output_;
    const ExtractionOptions& options_;
    const bool workersRead_;
    const std::size_t chunkSize_;
    const std::size_t capacity_;
    std::uint64_t bytesRead_;
    std::uint64_t nextOffset_;  // where the next chunk a worker reads begins
    const std::uint64_t total_;

    std::vector<Chunk> chunks_;  // a ring: chunk n is chunks_[n % size]
    // Every chunk's text and lines, made here, at their largest, so that no worker
    // allocates: a thread that did would get an allocator arena of its own, whose
    // address space alone is larger than the whole job's memory otherwise.
    LargeBuffer buffer_;
    // This thread's state between chunks.
    unsigned char before_[kBefore] = {};  // the last bytes read, as they were
    bool readToEnd_ = false;
    std::uint64_t numberDigits_ = 0;   // of the run open at the end of what is written, those past its zeros
    char held_[kShortestNumber] = {};  // those digits while too few to be a number

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::size_t published_ = 0;       // chunks handed to the workers
    std::size_t taken_ = 0;           // chunks a worker has begun
    std::size_t written_ = 0;         // chunks whose numbers are written
    const Chunk* awaited_ = nullptr;  // the chunk the writing thread waits for
    bool closing_ = false;
    bool abandoned_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace

ExtractionResult ExtractInParallel(ByteSource& input, ByteSink& output, std::string_view start, std::uint64_t bytesRead,
                                   std::uint64_t total, std::size_t threads, const ExtractionOptions& options) {
    return ParallelExtraction(input, output, bytesRead, total, threads, options, start.size()).Run(start);
}

}  // namespace morvane
