#pragma once
// What a desktop hands over for one live window: its controls, found by their
// stored names, and the dialogs, boxes and services the handlers use over it. The
// program wires MainWindow from these itself, so a desktop implements nothing of it.

#include <string>

#include "app/check_box.h"
#include "app/command_line.h"
#include "app/edit_box.h"
#include "app/file_dialog.h"
#include "app/job_runner.h"
#include "app/message_box_display.h"
#include "app/progress_display.h"
#include "app/settings_store.h"
#include "app/user_folders.h"

namespace morvane {

class WindowParts {
public:
    virtual ~WindowParts() = default;
    // The edit box with this stored name (such as 编辑框1); null when there is none.
    virtual EditBox* FindEditBox(const std::string& storedName) = 0;
    // The check box with this stored name (such as 选择框1); null when there is none,
    // and the program then goes by the check box's default, unchecked.
    virtual CheckBox* FindCheckBox(const std::string& storedName) {
        (void)storedName;
        return nullptr;
    }
    virtual FileDialog& Dialogs() = 0;
    virtual MessageBoxDisplay& MessageBoxes() = 0;
    virtual ProgressDisplay& Progress() = 0;
    virtual SettingsStore& Settings() = 0;
    virtual UserFolders& Folders() = 0;
    virtual JobRunner& Jobs() = 0;
    // The program's arguments and the folder it was started in.
    virtual CommandLine StartedWith() = 0;
};

}  // namespace morvane
