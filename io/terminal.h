#pragma once
// Whether a person is watching: a progress line belongs on a terminal only, never in
// a log file or a pipe, and not where the list itself is being shown.

namespace morvane {

bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();

}  // namespace morvane
