#pragma once
// One run of morvane-extract once its command line is understood: every input in
// turn into one list, each on its own so that a digit run never joins two inputs.
// An input that cannot be read is reported and passed over; the output is still
// written unless no input could be read at all (then an existing file stays as it was).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/glob_pattern.h"
#include "cli/progress_line.h"

namespace morvane {

struct ExtractCommand {
    std::vector<std::string> inputs;  // "-" is the standard input; none reads it too
    std::optional<std::string> output;
    bool recursive = false;
    std::vector<GlobPattern> globs;
    bool unique = false;
    bool count = false;
};

constexpr int kSuccess = 0;
constexpr int kFileFailure = 1;
constexpr int kUsageError = 2;

// Messages go to `messages`, one line each; `progress` (may be null) is told as the
// run goes on. Returns the exit code: kSuccess, or kFileFailure when anything could
// not be read or written.
int RunExtractCommand(const ExtractCommand& command, std::ostream& messages, ProgressLine* progress);

}  // namespace morvane
