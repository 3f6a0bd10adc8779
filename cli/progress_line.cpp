#include "cli/progress_line.h"

#include <cstdio>

namespace morvane {

namespace {

constexpr std::chrono::milliseconds kQuietStart{500};
constexpr std::chrono::milliseconds kRedrawEvery{100};

std::string Mebibytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string DescribeProgress(const RunProgress& progress) {
    std::string text = Mebibytes(progress.bytesRead);
    if (progress.bytesTotal) text += " of " + Mebibytes(*progress.bytesTotal);
    text += " read, " + std::to_string(progress.filesDone) + " of " + std::to_string(progress.filesTotal) +
            (progress.filesTotal == 1 ? " file done" : " files done");
    return text;
}

ProgressLine::ProgressLine(std::ostream& terminal, Clock clock)
    : terminal_(terminal), clock_(std::move(clock)), start_(clock_()) {}

void ProgressLine::Show(const RunProgress& progress) {
    const auto now = clock_();
    if (now - start_ < kQuietStart) return;
    if (lastDrawn_ && now - *lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    const std::string text = DescribeProgress(progress);
    // Carriage return and spaces rather than an escape sequence: every console knows them.
    terminal_ << '\r' << text;
    if (text.size() < width_) terminal_ << std::string(width_ - text.size(), ' ') << '\r' << text;
    terminal_.flush();
    width_ = text.size();
}

void ProgressLine::Erase() {
    if (width_ == 0) return;
    terminal_ << '\r' << std::string(width_, ' ') << '\r';
    terminal_.flush();
    width_ = 0;
    lastDrawn_.reset();
}

}  // namespace morvane
