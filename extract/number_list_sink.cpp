#include "extract/number_list_sink.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "regex/byte_range_mask.h"

namespace morvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A new number longer than this is written from the list's copy rather than copied
// once more with the others.
constexpr std::size_t kKeptDirectly = 4096;

// The list's line ends, 64 bytes at a time: on a dense input every tenth byte of the
// output is one, and counting them byte by byte cost the writing thread about a tenth
// of its time.
std::uint64_t CountLineEnds(std::string_view bytes) {
    std::uint64_t count = 0;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    for (; end - at >= static_cast<std::ptrdiff_t>(kMaskedBytes); at += kMaskedBytes) {
        count += static_cast<std::uint64_t>(std::popcount(ByteRangeMask(at, '\n', 1)));
    }
    return count + static_cast<std::uint64_t>(std::count(at, end, '\n'));
}

}  // namespace

NumberListSink::NumberListSink(ByteSink& output, Repeats repeats) : output_(output), repeats_(repeats) {}

FileStatus NumberListSink::Write(std::string_view bytes) {
    if (bytes.empty()) return FileStatus::Success();
    return repeats_ == Repeats::Keep ? PassThrough(bytes) : DropRepeats(bytes);
}

FileStatus NumberListSink::PassThrough(std::string_view bytes) {
    FileStatus status = output_.Write(bytes);
    if (!status) return status;
    numbersWritten_ += CountLineEnds(bytes);
    lastByte_ = bytes.back();
    return status;
}

// A number's digits go to the list of those seen as they come, whatever its length:
// only a new one is kept whole, and only once.
FileStatus NumberListSink::DropRepeats(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view digits = bytes.substr(0, end);
        // The line's CR may come last in one Write, its LF first in the next.
        if (digits.ends_with('\r')) digits.remove_suffix(1);
        seen_.Append(digits);
        inNumber_ = true;
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
        if (FileStatus status = EndNumber(); !status) return status;
    }
    return PassOnKept();
}

FileStatus NumberListSink::EndNumber() {
    inNumber_ = false;
    if (!seen_.End()) return FileStatus::Success();
    std::size_t size = 0;
    seen_.VisitLastNew([&](std::string_view piece) { size += piece.size(); });
    if (size <= kKeptDirectly) {
        seen_.VisitLastNew([&](std::string_view piece) { kept_.append(piece); });
    } else {
        // A long number goes out from the list's own copy, piece by piece.
        if (FileStatus status = PassOnKept(); !status) return status;
        FileStatus status = FileStatus::Success();
        seen_.VisitLastNew([&](std::string_view piece) {
            if (status) status = output_.Write(piece);
        });
        if (!status) return status;
    }
    kept_.append(kLineEnd);
    ++keptCount_;
    return FileStatus::Success();
}

FileStatus NumberListSink::PassOnKept() {
    if (kept_.empty()) return FileStatus::Success();
    FileStatus status = output_.Write(kept_);
    if (status) numbersWritten_ += keptCount_;
    kept_.clear();
    keptCount_ = 0;
    return status;
}

FileStatus NumberListSink::EndInput() {
    if (repeats_ == Repeats::Drop) {
        if (!inNumber_) return FileStatus::Success();
        if (FileStatus status = EndNumber(); !status) return status;
        return PassOnKept();
    }
    if (lastByte_ == '\n') return FileStatus::Success();
    FileStatus status = output_.Write(lastByte_ == '\r' ? kLineEnd.substr(1) : kLineEnd);
    if (status) {
        lastByte_ = '\n';
        ++numbersWritten_;
    }
    return status;
}

}  // namespace morvane
