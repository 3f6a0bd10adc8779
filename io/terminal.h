#pragma once
// Whether a person is watching: a progress line belongs on a terminal only, never in
// a log file or a pipe, and not where the list itself is being shown.

#include <cstddef>
#include <string>

namespace morvane {

bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();
// Whether writing to `path` would reach a terminal (/dev/tty, /dev/stdout on one,
// CON): the list would then be shown there. Any terminal counts, not only standard
// error's; that costs at most a progress line nobody would have missed.
bool PathIsTerminal(const std::string& path);

// Says that a line `width` columns wide now stands on standard error's terminal (0:
// none does). If Ctrl-C, or any signal that ends the process, comes meanwhile, the
// line is blanked out before the end, so that the shell's prompt does not follow
// half a progress line.
void EraseLineOnInterrupt(std::size_t width) noexcept;

}  // namespace morvane
