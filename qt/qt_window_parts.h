#pragma once
// The Qt desktop's parts of one live window: its controls found by object name
// (each control's object name is its stored name), and the dialogs and boxes that
// open over it.

#include <QWidget>
#include <memory>

#include "app/command_line.h"
#include "app/window_parts.h"

namespace morvane {

std::unique_ptr<WindowParts> MakeQtWindowParts(QWidget* window, CommandLine commandLine);

}  // namespace morvane
