#pragma once
// Whether a person is watching: a progress line belongs on a terminal only, never in
// a log file or a pipe, and not where the list itself is being shown.

#include <string>

namespace morvane {

bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();
// Whether writing to `path` would reach a terminal (/dev/tty, /dev/stdout on one,
// CON): the list would then be shown there. Any terminal counts, not only standard
// error's; that costs at most a progress line nobody would have missed.
bool PathIsTerminal(const std::string& path);

}  // namespace morvane
