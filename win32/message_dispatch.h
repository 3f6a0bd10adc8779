#pragma once
// Handling this thread's messages the way the program's windows need them, in the
// main loop and wherever the window's thread waits for a job.

#include <windows.h>

namespace morvane {

// Tab, Shift+Tab, Esc and Enter go through IsDialogMessage for the windows that hold
// controls (those with WS_EX_CONTROLPARENT: the described windows, the progress
// dialog); everything else is translated and dispatched.
void HandleMessage(MSG& message);

// Handles every message waiting now. False once WM_QUIT came, which is posted again
// for the loop that waits for it.
bool HandleWaitingMessages();

}  // namespace morvane
