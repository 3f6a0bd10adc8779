#pragma once
// The Windows desktop's parts of one live window: its edit boxes by stored name,
// and the dialogs and boxes that open over it.

#include <map>
#include <memory>
#include <string>

#include "app/window_parts.h"
#include "win32/described_window.h"
#include "win32/win32_edit_box.h"
#include "win32/win32_file_dialog.h"
#include "win32/win32_message_box_display.h"
#include "win32/win32_progress_display.h"

namespace morvane {

class Win32WindowParts : public WindowParts {
public:
    explicit Win32WindowParts(const DescribedWindow& window);

    EditBox* FindEditBox(const std::string& storedName) override;
    FileDialog& Dialogs() override { return fileDialog_; }
    MessageBoxDisplay& MessageBoxes() override { return messageBox_; }
    ProgressDisplay& Progress() override { return progress_; }

private:
    const DescribedWindow& window_;
    std::map<std::string, std::unique_ptr<Win32EditBox>> editBoxes_;
    Win32FileDialog fileDialog_;
    Win32MessageBoxDisplay messageBox_;
    Win32ProgressDisplay progress_;
};

}  // namespace morvane
