#include "extract/extraction.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

#include "extract/four_byte_character_digits.h"
#include "extract/page_buffer.h"
#include "extract/parallel_extraction.h"
#include "extract/text_encoding.h"
#include "extract/unicode_decoder.h"

namespace morvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kShortestNumber = 5;
// The longest digit run held back for the next block, in the page just before the
// block; a longer one is a number whatever follows, and goes straight to the output.
constexpr std::size_t kLongestHeldRun = kPageSize;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class NumberExtractor {
public:
    NumberExtractor(RegexObject& regex, ByteSource& input, ByteSink& output, const ExtractionOptions& options)
        : regex_(regex),
          input_(input),
          output_(output),
          options_(options),
          blockSize_(std::max<std::size_t>(options.blockSize, 1)),
          // The encoding is told from the first block, so it holds the bytes that takes.
          firstBlockSize_(std::max(blockSize_, kEncodingSampleSize)),
          carryLimit_(std::clamp(blockSize_, kShortestNumber, kLongestHeldRun)),
          // The most text one block can put before the search: a held-back run, then
          // the block's bytes or what they decode to.
          blockTextLimit_(kLongestHeldRun + UnicodeDecoder::MaxOutput(firstBlockSize_)),
          flushSize_(std::max<std::size_t>(blockSize_, 64 * 1024)) {}

    ExtractionResult Run() {
        regex_.SetPattern(kNumberPattern);
        regex_.SetMultiline(true);
        regex_.SetGlobal(true);
        total_ = input_.Size().value_or(0);
        // Every buffer is made once and reused for the whole input: memory stays the
        // same whatever the input's size, and no block waits for fresh pages. A
        // block's numbers, each with its line end, never take twice its text.
        work_ = AllocatePages(blockTextLimit_);
        pending_ = AllocatePages(flushSize_ + 2 * blockTextLimit_);

        if (ExtractionResult result = ReadFirstBlock(); !result.done()) return result;
        if (parallelStart_) return RunParallel();
        for (;;) {
            if (ExtractionResult result = Flush(false); !result.done()) return result;
            if (lastReadCount_ != 0 && options_.progress && !options_.progress(bytesRead_, total_)) {
                return {ExtractionResult::Outcome::Cancelled, {}};
            }
            if (ended_) break;
            if (ExtractionResult result = ReadBlock(); !result.done()) return result;
        }
        if (ExtractionResult result = Flush(true); !result.done()) return result;
        if (FileStatus status = output_.Commit(); !status)
            return {ExtractionResult::Outcome::WriteFailed, status.reason()};
        return {};
    }

private:
    std::size_t Threads() const {
        if (options_.threads != 0) return options_.threads;
        return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
    }

    // The first block went on without ending or a zero byte: the rest is searched on
    // the threads, which give the same numbers from the same bytes.
    bool WantsThreads(const char* block, std::size_t size, bool atEnd) const {
        return !atEnd && Threads() > 1 && (total_ == 0 || total_ >= options_.parallelFrom) &&
               std::memchr(block, 0, size) == nullptr;
    }

    ExtractionResult RunParallel() {
        // The threads find the numbers with the number pattern's own scanner, which is
        // what the search object runs for that pattern; a search object that can't
        // search at all must still fail as it does on one thread.
        regex_.Execute("12345");
        if (!regex_.GetMatches()) return {ExtractionResult::Outcome::SearchFailed, {}};
        if (ExtractionResult result =
                ExtractInParallel(input_, output_, {Block(), *parallelStart_}, bytesRead_, total_, Threads(), options_);
            !result.done()) {
            return result;
        }
        if (FileStatus status = output_.Commit(); !status)
            return {ExtractionResult::Outcome::WriteFailed, status.reason()};
        return {};
    }

    static ExtractionResult ReadFailure(const ReadResult& read) {
        return {ExtractionResult::Outcome::ReadFailed, read.status.reason()};
    }

    // Where each block's text goes; the run held back from the block before sits just
    // in front of it, so the two are searched as one text.
    char* Block() const { return work_.get() + kLongestHeldRun; }

    ReadResult Read(char* buffer, std::size_t size) {
        ReadResult read = input_.Read(buffer, size);
        lastReadCount_ = read.count;
        bytesRead_ += read.count;
        return read;
    }

    // The first block tells the encoding, from its own bytes: a source may hand out
    // fewer bytes than asked, so it is read until it holds the sample the detection
    // wants or the input has ended. Every read after it starts where it ended, which
    // for a plain file is a page boundary as well.
    ExtractionResult ReadFirstBlock() {
        char* block = Block();
        std::size_t size = 0;
        bool atEnd = false;
        while (size < kEncodingSampleSize) {
            const ReadResult read = Read(block + size, firstBlockSize_ - size);
            if (!read.status) return ReadFailure(read);
            if (read.count == 0) {
                atEnd = true;
                break;
            }
            size += read.count;
        }
        lastReadCount_ = size;
        const DetectedEncoding detected = DetectEncoding({block, size});
        if (detected.encoding == TextEncoding::Bytes) {
            if (WantsThreads(block, size, atEnd)) {
                parallelStart_ = size;
                return {};
            }
            ended_ = atEnd;
            return Scan(ByteText(block, size));
        }
        decoder_.emplace(detected.encoding);
        raw_ = AllocatePages(firstBlockSize_);
        const std::size_t rawSize = size - detected.markSize;
        std::memcpy(raw_.get(), block + detected.markSize, rawSize);
        return Decode(rawSize, atEnd);
    }

    ExtractionResult ReadBlock() {
        const ReadResult read = Read(decoder_ ? raw_.get() : Block(), blockSize_);
        if (!read.status) return ReadFailure(read);
        const bool atEnd = read.count == 0;
        if (decoder_) return Decode(read.count, atEnd);
        ended_ = atEnd;
        return Scan(ByteText(Block(), read.count));
    }

    ExtractionResult Decode(std::size_t rawSize, bool atEnd) {
        std::size_t size = decoder_->Decode(raw_.get(), rawSize, Block());
        ended_ = atEnd || decoder_->Ended();
        if (atEnd && !decoder_->Ended()) size += decoder_->Finish(Block() + size);
        return Scan(size);
    }

    // An input taken as bytes: its text up to the first zero byte, the digits that
    // belong to a four-byte character hidden.
    std::size_t ByteText(char* block, std::size_t size) {
        const std::size_t text = EndAtZero(block, size);
        fourByteDigits_.Hide(block, text);
        return text;
    }

    // The text stops at the first zero byte; nothing after it is read.
    std::size_t EndAtZero(const char* text, std::size_t size) {
        const void* zero = std::memchr(text, 0, size);
        if (!zero) return size;
        ended_ = true;
        return static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    }

    // Searches the held-back run and the `blockText` bytes of text after it, all but a
    // trailing run of digits that the next block may continue: that run is held back
    // in front of the block, without its leading zeros, which never belong to a number.
    ExtractionResult Scan(std::size_t blockText) {
        char* text = Block() - carry_;
        const std::size_t size = carry_ + blockText;
        std::size_t start = 0;
        if (streamingRun_) {
            while (start < size && IsDigit(text[start])) ++start;
            Put({text, start});
            if (start == size && !ended_) {
                carry_ = 0;
                return {};
            }
            Put(kLineEnd);
            streamingRun_ = false;
        }
        if (ended_) {
            carry_ = 0;
            return Search({text + start, size - start});
        }
        std::size_t runStart = size;
        while (runStart > start && IsDigit(text[runStart - 1])) --runStart;
        if (ExtractionResult result = Search({text + start, runStart - start}); !result.done()) return result;
        while (runStart < size && text[runStart] == '0') ++runStart;
        const std::size_t runLength = size - runStart;
        if (runLength > carryLimit_) {
            Put({text + runStart, runLength});
            streamingRun_ = true;
            carry_ = 0;
        } else {
            std::memmove(Block() - runLength, text + runStart, runLength);
            carry_ = runLength;
        }
        return {};
    }

    ExtractionResult Search(std::string_view text) {
        if (text.empty()) return {};
        regex_.Execute(text);
        const auto matches = regex_.GetMatches();
        if (!matches) return {ExtractionResult::Outcome::SearchFailed, {}};
        const std::int32_t count = matches->Count();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string_view number = matches->SubMatchText(i, 0);
            char* out = pending_.get() + pendingSize_;
            std::memcpy(out, number.data(), number.size());
            out[number.size()] = '\r';
            out[number.size() + 1] = '\n';
            pendingSize_ += number.size() + 2;
        }
        return {};
    }

    // Room for it is certain: the buffer is flushed once it holds flushSize_ bytes,
    // and a block adds at most twice its text.
    void Put(std::string_view bytes) {
        std::memcpy(pending_.get() + pendingSize_, bytes.data(), bytes.size());
        pendingSize_ += bytes.size();
    }

    ExtractionResult Flush(bool all) {
        if (pendingSize_ == 0 || (!all && pendingSize_ < flushSize_)) return {};
        const FileStatus status = output_.Write({pending_.get(), pendingSize_});
        pendingSize_ = 0;
        if (!status) return {ExtractionResult::Outcome::WriteFailed, status.reason()};
        return {};
    }

    RegexObject& regex_;
    ByteSource& input_;
    ByteSink& output_;
    const ExtractionOptions& options_;
    const std::size_t blockSize_;
    const std::size_t firstBlockSize_;
    const std::size_t carryLimit_;
    const std::size_t blockTextLimit_;
    const std::size_t flushSize_;

    Pages work_;  // the held-back run's page, then the block being searched
    Pages raw_;   // UTF-16 or UTF-32 bytes before decoding
    std::optional<UnicodeDecoder> decoder_;
    FourByteCharacterDigits fourByteDigits_;
    Pages pending_;  // the numbers waiting to be written
    std::size_t pendingSize_ = 0;
    std::size_t carry_ = 0;
    bool streamingRun_ = false;  // a number too long to hold back is being written out
    bool ended_ = false;
    std::optional<std::size_t> parallelStart_;  // the first block's size, when the threads take over
    std::size_t lastReadCount_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace

ExtractionResult ExtractNumbers(RegexObject& regex, ByteSource& input, ByteSink& output,
                                const ExtractionOptions& options) {
    return NumberExtractor(regex, input, output, options).Run();
}

}  // namespace morvane
