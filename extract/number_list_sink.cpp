#include "extract/number_list_sink.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view WithoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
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
    numbersWritten_ += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    lastByte_ = bytes.back();
    return status;
}

FileStatus NumberListSink::DropRepeats(std::string_view bytes) {
    if (!partLine_.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            partLine_.append(bytes);
            return FileStatus::Success();
        }
        partLine_.append(bytes.substr(0, end + 1));
        bytes.remove_prefix(end + 1);
        KeepIfNew(partLine_);
        partLine_.clear();
    }
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
        KeepIfNew(bytes.substr(0, end + 1));
        bytes.remove_prefix(end + 1);
    }
    partLine_.assign(bytes);
    return PassOnKept();
}

void NumberListSink::KeepIfNew(std::string_view line) {
    const std::string_view digits = WithoutLineEnd(line);
    if (digits.empty() || !seen_.Insert(digits)) return;
    kept_.append(digits);
    kept_.append(kLineEnd);
    ++keptCount_;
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
        if (partLine_.empty()) return FileStatus::Success();
        KeepIfNew(partLine_);
        partLine_.clear();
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
