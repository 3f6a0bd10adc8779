#pragma once
// A one-line account of a long run for whoever watches the terminal: bytes read of
// the total, files done. It appears only once the run has taken half a second, so a
// short run leaves the terminal as it was; it is redrawn at most ten times a second,
// and erased before any message and at the end.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/input_run.h"

namespace morvane {

// "12.5 MiB of 300.0 MiB read, 3 of 17 files done"
std::string DescribeProgress(const RunProgress& progress);

class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Starts counting the run's time now.
    explicit ProgressLine(std::ostream& terminal, Clock clock = std::chrono::steady_clock::now);

    void Show(const RunProgress& progress);
    void Erase();

private:
    std::ostream& terminal_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::optional<std::chrono::steady_clock::time_point> lastDrawn_;
    std::size_t width_ = 0;  // in columns, of the line on the terminal now
};

}  // namespace morvane
