#pragma once
// What a desktop hands over for one live window: its controls, found by their
// stored names, and the dialogs and boxes the handlers open over it. The program
// wires MainWindow from these itself, so a desktop implements nothing of it.

#include <string>

#include "app/edit_box.h"
#include "app/file_dialog.h"
#include "app/message_box_display.h"
#include "app/progress_display.h"

namespace morvane {

class WindowParts {
public:
    virtual ~WindowParts() = default;
    // The edit box with this stored name (such as 编辑框1); null when there is none.
    virtual EditBox* FindEditBox(const std::string& storedName) = 0;
    virtual FileDialog& Dialogs() = 0;
    virtual MessageBoxDisplay& MessageBoxes() = 0;
    virtual ProgressDisplay& Progress() = 0;
};

}  // namespace morvane
