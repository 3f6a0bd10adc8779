#include "extract/parallel_extraction.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "extract/four_byte_character_digits.h"
#include "extract/page_buffer.h"
#include "regex/number_scanner.h"

namespace morvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The longest run of digits carried to the front of the next chunk; a longer one is a
// number whatever follows, and goes out in pieces instead.
constexpr std::size_t kLongestCarriedRun = kPageSize;
constexpr std::size_t kShortestNumber = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number this long or shorter is copied as a whole word of this size, most of them
// are, rather than by a call for its exact length: copying ten bytes and then two took
// a worker a tenth of its time on a dense input. The copy may run past the number in
// both buffers, which are made that much larger.
constexpr std::size_t kWordCopy = 16;

constexpr std::size_t OutputLimit(std::size_t text) { return text + text / 6 + 2 * kLineEnd.size() + 8 + kWordCopy; }

struct Chunk {
    // The carried run in the page before `Read()`, then the bytes read.
    Pages in;
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    unsigned char before[3] = {};  // the input's three bytes before the text, as they were
    bool continues = false;        // the text's first digits continue a number already going out
    bool openEnd = false;          // the text's last digits begin or continue a number the next chunk ends
    Pages out;
    std::size_t outSize = 0;
    bool done = false;

    char* Read() const { return in.get() + kLongestCarriedRun; }
};

class ParallelExtraction {
public:
    ParallelExtraction(ByteSource& input, ByteSink& output, std::uint64_t bytesRead, std::uint64_t total,
                       std::size_t threads, const ExtractionOptions& options, std::size_t firstSize)
        : input_(input),
          output_(output),
          options_(options),
          // The numbers' places in a chunk are kept in 32 bits.
          chunkSize_(std::clamp<std::size_t>(options.parallelBlockSize, 1, std::size_t{1} << 30)),
          capacity_(std::max(chunkSize_, firstSize)),
          // Held to a chunk's size, as on one thread: small chunks send long runs out
          // in pieces too.
          carryLimit_(std::clamp<std::size_t>(chunkSize_, kShortestNumber, kLongestCarriedRun)),
          bytesRead_(bytesRead),
          total_(total),
          // Reading runs ahead of the workers by one chunk each, and each may finish
          // one chunk more while the oldest waits to be written: no thread waits for
          // a free chunk while the others are busy.
          chunks_(2 * threads + 2) {
        for (Chunk& chunk : chunks_) {
            chunk.in = AllocatePages(kLongestCarriedRun + capacity_ + kWordCopy);
            // A number is five digits at least, and all but the text's last are followed
            // by a byte that is no digit: with its line end, a number takes at most 7/6
            // of the text it comes from, and a continued one two bytes more.
            chunk.out = AllocatePages(OutputLimit(kLongestCarriedRun + capacity_));
        }
        // Made here, at their largest, so that no worker allocates: a thread that did
        // would get an allocator arena of its own, whose address space alone is larger
        // than the whole job's memory otherwise.
        found_.resize(threads);
        for (std::vector<std::uint32_t>& found : found_) found.reserve(2 * ((kLongestCarriedRun + capacity_) / 6 + 1));
        workers_.reserve(threads);
        try {
            for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this, i] { Work(found_[i]); });
        } catch (const std::system_error&) {
            // No room for another thread's stack (a process held to a small address
            // space): the threads there are do the work, or this one alone does.
        }
    }

    ~ParallelExtraction() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            // After a failure or a cancel, what is queued is dropped: only the chunks
            // being searched are finished.
            abandoned_ = true;
        }
        queued_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    ExtractionResult Run(std::string_view start) {
        bool first = true;
        for (;;) {
            Chunk* chunk = nullptr;
            if (ExtractionResult result = NextFree(chunk); !result.done()) return result;
            PlaceCarry(*chunk);
            std::size_t size = 0;
            bool ended = false;
            if (first) {
                std::memcpy(chunk->Read(), start.data(), start.size());
                size = start.size();
                first = false;
            } else {
                if (FileStatus status = Fill(chunk->Read(), size, ended); !status) {
                    return {ExtractionResult::Outcome::ReadFailed, status.reason()};
                }
            }
            chunk->textEnd = kLongestCarriedRun + size;
            if (const void* zero = std::memchr(chunk->Read(), 0, size)) {
                chunk->textEnd = static_cast<std::size_t>(static_cast<const char*>(zero) - chunk->in.get());
                ended = true;
            }
            if (ended) {
                chunk->openEnd = false;
            } else {
                Cut(*chunk);
            }
            Publish();
            if (size != 0 && options_.progress && !options_.progress(bytesRead_, total_)) {
                return {ExtractionResult::Outcome::Cancelled, {}};
            }
            if (ended) break;
        }
        while (written_ < published_) {
            if (ExtractionResult result = WriteOldest(); !result.done()) return result;
        }
        return {};
    }

private:
    // Reads until the chunk is full or the input has ended: a pipe hands out a few
    // pages at a time, and a chunk of those would cost a hand-over each.
    FileStatus Fill(char* buffer, std::size_t& size, bool& ended) {
        while (size < chunkSize_) {
            const ReadResult read = input_.Read(buffer + size, chunkSize_ - size);
            if (!read.status) return read.status;
            if (read.count == 0) {
                ended = true;
                break;
            }
            bytesRead_ += read.count;
            size += read.count;
        }
        return FileStatus::Success();
    }

    // The chunk the next read goes into, once its numbers from before are written.
    ExtractionResult NextFree(Chunk*& chunk) {
        if (published_ - written_ == chunks_.size()) {
            if (ExtractionResult result = WriteOldest(); !result.done()) return result;
        }
        // Whatever is finished goes out now, while the workers keep busy.
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (written_ == published_ || !chunks_[written_ % chunks_.size()].done) break;
            }
            if (ExtractionResult result = WriteOldest(); !result.done()) return result;
        }
        chunk = &chunks_[published_ % chunks_.size()];
        chunk->done = false;
        return {};
    }

    ExtractionResult WriteOldest() {
        Chunk& chunk = chunks_[written_ % chunks_.size()];
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [&] { return chunk.done; });
        }
        ++written_;
        if (chunk.outSize == 0) return {};
        if (FileStatus status = output_.Write({chunk.out.get(), chunk.outSize}); !status) {
            return {ExtractionResult::Outcome::WriteFailed, status.reason()};
        }
        return {};
    }

    void PlaceCarry(Chunk& chunk) {
        chunk.textBegin = kLongestCarriedRun - carrySize_;
        std::memcpy(chunk.in.get() + chunk.textBegin, carry_, carrySize_);
        std::memcpy(chunk.before, carryBefore_, 3);
        chunk.continues = streaming_;
    }

    // Ends the chunk's text after its last byte that is no digit, and carries the
    // digits after it to the next chunk; a run too long for that, or one that fills
    // the whole chunk and continues a number, stays and is continued instead.
    void Cut(Chunk& chunk) {
        const char* in = chunk.in.get();
        std::size_t runStart = chunk.textEnd;
        while (runStart > chunk.textBegin && IsDigit(in[runStart - 1])) --runStart;
        // The run's first digit may end a four-byte character: hidden, it is no digit,
        // and the number (if any) begins after it.
        const auto lead = [](unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; };
        if (runStart < chunk.textEnd && lead(ByteBefore(chunk, runStart, 1)) &&
            IsDigit(static_cast<char>(ByteBefore(chunk, runStart, 2))) && lead(ByteBefore(chunk, runStart, 3))) {
            ++runStart;
        }
        std::size_t numberStart = runStart;
        if (!(chunk.continues && runStart == chunk.textBegin)) {
            // Leading zeros never belong to a number.
            while (numberStart < chunk.textEnd && in[numberStart] == '0') ++numberStart;
        }
        const std::size_t runLength = chunk.textEnd - numberStart;
        chunk.openEnd = (chunk.continues && runStart == chunk.textBegin) || runLength > carryLimit_;
        if (chunk.openEnd) {
            carrySize_ = 0;
            KeepBefore(chunk, chunk.textEnd);
            streaming_ = true;
            return;
        }
        std::memcpy(carry_, in + numberStart, runLength);
        carrySize_ = runLength;
        KeepBefore(chunk, numberStart);
        chunk.textEnd = runStart;
        streaming_ = false;
    }

    // The input's byte `back` (1 to 3) bytes before `at`, as read.
    static unsigned char ByteBefore(const Chunk& chunk, std::size_t at, std::size_t back) {
        const std::size_t inText = at - chunk.textBegin;
        return back <= inText ? static_cast<unsigned char>(chunk.in[at - back]) : chunk.before[3 - (back - inText)];
    }

    // The input's three bytes before `at`, as read, for the next chunk's text.
    void KeepBefore(const Chunk& chunk, std::size_t at) {
        for (std::size_t k = 0; k < 3; ++k) carryBefore_[k] = ByteBefore(chunk, at, 3 - k);
    }

    void Publish() {
        if (workers_.empty()) {
            Chunk& chunk = chunks_[published_++ % chunks_.size()];
            ++taken_;
            Search(chunk, found_[0]);
            chunk.done = true;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            ++published_;
        }
        queued_.notify_one();
    }

    void Work(std::vector<std::uint32_t>& found) {
        for (;;) {
            Chunk* chunk;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [&] { return taken_ < published_ || closing_; });
                if (taken_ == published_ || abandoned_) return;
                chunk = &chunks_[taken_++ % chunks_.size()];
            }
            Search(*chunk, found);
            {
                std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    static void Search(Chunk& chunk, std::vector<std::uint32_t>& found) {
        char* text = chunk.in.get() + chunk.textBegin;
        const std::size_t size = chunk.textEnd - chunk.textBegin;
        FourByteCharacterDigits(chunk.before).Hide(text, size);
        char* out = chunk.out.get();
        std::size_t outSize = 0;
        const auto put = [&](const char* bytes, std::size_t count) {
            std::memcpy(out + outSize, bytes, count);
            outSize += count;
        };
        std::size_t start = 0;
        if (chunk.continues) {
            while (start < size && IsDigit(text[start])) ++start;
            put(text, start);
            if (start == size && chunk.openEnd) {
                chunk.outSize = outSize;
                return;
            }
            put(kLineEnd.data(), kLineEnd.size());
        }
        std::size_t end = size;
        if (chunk.openEnd) {
            while (end > start && IsDigit(text[end - 1])) --end;
        }
        found.clear();
        ScanNumbers(std::string_view(text + start, end - start), false, found);
        for (std::size_t i = 0; i < found.size(); i += 2) {
            const char* number = text + start + found[i];
            const std::size_t length = found[i + 1];
            if (length <= kWordCopy) {
                std::memcpy(out + outSize, number, kWordCopy);
                std::memcpy(out + outSize + length, kLineEnd.data(), kLineEnd.size());
                outSize += length + kLineEnd.size();
            } else {
                put(number, length);
                put(kLineEnd.data(), kLineEnd.size());
            }
        }
        if (chunk.openEnd) {
            // Long enough to be a number whatever its zeros: it goes out without its line end.
            std::size_t number = end;
            while (number < size && text[number] == '0') ++number;
            put(text + number, size - number);
        }
        chunk.outSize = outSize;
    }

    ByteSource& input_;
    ByteSink& output_;
    const ExtractionOptions& options_;
    const std::size_t chunkSize_;
    const std::size_t capacity_;
    const std::size_t carryLimit_;
    std::uint64_t bytesRead_;
    const std::uint64_t total_;

    std::vector<Chunk> chunks_;  // a ring: chunk n is chunks_[n % size]
    // The reading thread's state between chunks.
    char carry_[kLongestCarriedRun] = {};
    std::size_t carrySize_ = 0;
    unsigned char carryBefore_[3] = {};
    bool streaming_ = false;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::size_t published_ = 0;  // chunks handed to the workers
    std::size_t taken_ = 0;      // chunks a worker has begun
    std::size_t written_ = 0;    // chunks whose numbers are written
    bool closing_ = false;
    bool abandoned_ = false;
    std::vector<std::vector<std::uint32_t>> found_;  // each worker's numbers' places in its chunk
    std::vector<std::thread> workers_;
};

}  // namespace

ExtractionResult ExtractInParallel(ByteSource& input, ByteSink& output, std::string_view start, std::uint64_t bytesRead,
                                   std::uint64_t total, std::size_t threads, const ExtractionOptions& options) {
    return ParallelExtraction(input, output, bytesRead, total, threads, options, start.size()).Run(start);
}

}  // namespace morvane
