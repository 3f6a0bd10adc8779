#pragma once
// The Windows desktop's parts of one live window: its edit and check boxes by
// stored name, the dialogs and boxes that open over it, and the services its
// handlers use.

#include <memory>

#include "app/command_line.h"
#include "app/window_parts.h"
#include "win32/described_window.h"

namespace morvane {

// The parts live no longer than the window they were made for.
std::unique_ptr<WindowParts> MakeWin32WindowParts(const DescribedWindow& window, CommandLine commandLine);

}  // namespace morvane
