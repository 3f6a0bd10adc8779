#pragma once
// The Qt desktop's fatal error box (see app/fatal_error.h).

#include <string>

namespace morvane {

// Error icon, one OK button, no owner window.
void ShowFatalErrorBox(const std::string& message);

}  // namespace morvane
