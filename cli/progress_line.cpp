/*
 * Draws one status line on a terminal stream from RunProgress snapshots, with time taken from an
 * injectable clock. Show turns a snapshot into text, measures it in columns and keeps that width,
 * so that a shorter line can blank the tail of a longer one. Erase blanks the line and lets the
 * next Show draw at once.
 */
#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>

#include "cli/messages.h"
#include "io/terminal.h"

namespace morvane {

namespace {

constexpr std::chrono::milliseconds kQuietStart{500};
constexpr std::chrono::milliseconds kRedrawEvery{100};

// One decimal of mebibytes: 13107200 bytes give "12.5 MiB".
std::string Mebibytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string DescribeProgress(const RunProgress& progress) {
    const std::string done = std::to_string(progress.filesDone);
    const std::string total = std::to_string(progress.filesTotal);
    // Without a known total size, only the bytes read so far are told; the plural form always
    // follows the number of files in all.
    if (!progress.bytesTotal) {
        return Fill(TrPlural("{1} read, {2} of {3} file done", "{1} read, {2} of {3} files done", progress.filesTotal),
                    {Mebibytes(progress.bytesRead), done, total});
    }
    return Fill(TrPlural("{1} of {2} read, {3} of {4} file done", "{1} of {2} read, {3} of {4} files done",
                         progress.filesTotal),
                {Mebibytes(progress.bytesRead), Mebibytes(*progress.bytesTotal), done, total});
}

ProgressLine::ProgressLine(std::ostream& terminal, Clock clock)
    : terminal_(terminal), clock_(std::move(clock)), start_(clock_()) {}

void ProgressLine::Show(const RunProgress& progress) {
    const auto now = clock_();
    if (now - start_ < kQuietStart) return;
    if (lastDrawn_ && now - *lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    const std::string text = DescribeProgress(progress);
    const std::size_t width = DisplayWidth(text);
    // Whichever of the two lines is on the terminal when Ctrl-C comes, all of it goes.
    EraseLineOnInterrupt(std::max(width, width_));
    // Carriage return and spaces rather than an escape sequence: every console knows them.
    terminal_ << '\r' << text;
    // A shorter line leaves the old one's tail on screen, so spaces cover it, and a second
    // carriage return and the text put the cursor back at the text's end: 30 columns after 34 take
    // 4 spaces.
    if (width < width_) terminal_ << std::string(width_ - width, ' ') << '\r' << text;
    terminal_.flush();
    width_ = width;
    EraseLineOnInterrupt(width_);
}

void ProgressLine::Erase() {
    if (width_ == 0) return;
    terminal_ << '\r' << std::string(width_, ' ') << '\r';
    terminal_.flush();
    width_ = 0;
    EraseLineOnInterrupt(0);
    // Forgetting the last draw lets the next Show draw at once, without waiting out kRedrawEvery.
    lastDrawn_.reset();
}

}  // namespace morvane
