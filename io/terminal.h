#pragma once
// Whether a person is watching: a progress line belongs on a terminal only, never in
// a log file or a pipe.

namespace morvane {

bool StandardErrorIsTerminal();

}  // namespace morvane
