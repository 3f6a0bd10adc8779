#pragma once
// The Windows desktop's fatal error box (see app/fatal_error.h).

#include <string>

namespace morvane {

// The system's message box with the error icon and one OK button, over every
// window of the program.
void ShowFatalErrorBox(const std::string& message);

}  // namespace morvane
