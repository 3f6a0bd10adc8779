#pragma once
// The table behind RemoveUnfinishedFiles (files.h): files that carry a name while
// they are still being written, so that a signal ending the process (any whose
// default action ends it, SIGKILL aside), exit() or a fatal error takes them away
// first. POSIX only, and for io/ alone.

#include <signal.h>

#include <cstddef>

namespace morvane {

// Remembers the file `name` in the folder open as `folder` until ForgetUnfinishedFile
// is called with the returned slot; `folder` must stay open until then. The first
// call takes over those signals where they still have their default action (one
// that was ignored stays ignored, one with a handler keeps it): the process still
// dies by the signal, with its core dump if it makes one, after the files are gone.
// Returns -1 when the table is full; the file then goes only the ordinary way.
int WatchUnfinishedFile(int folder, const char* name) noexcept;
// Call once the name is gone, or once it is the finished output's.
void ForgetUnfinishedFile(int slot) noexcept;

// While `width` is not 0, a line that wide stands on the terminal of the standard
// error, and one of those signals blanks it out before the process ends.
void EraseLineOnEndingSignal(std::size_t width) noexcept;

// Holds those signals back in this thread while it lives, so that giving a file its
// name and watching that name happen as one step.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() noexcept;
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

}  // namespace morvane
