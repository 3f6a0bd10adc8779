#pragma once
// The Windows desktop's parts of one live window: its edit and check boxes by
// stored name, the dialogs and boxes that open over it, and the services its
// handlers use.

#include <map>
#include <memory>
#include <string>

#include "app/window_parts.h"
#include "win32/described_window.h"
#include "win32/win32_check_box.h"
#include "win32/win32_edit_box.h"
#include "win32/win32_file_dialog.h"
#include "win32/win32_job_runner.h"
#include "win32/win32_message_box_display.h"
#include "win32/win32_progress_display.h"
#include "win32/win32_settings_store.h"
#include "win32/win32_user_folders.h"

namespace morvane {

class Win32WindowParts : public WindowParts {
public:
    Win32WindowParts(const DescribedWindow& window, CommandLine commandLine);

    EditBox* FindEditBox(const std::string& storedName) override;
    CheckBox* FindCheckBox(const std::string& storedName) override;
    FileDialog& Dialogs() override { return fileDialog_; }
    MessageBoxDisplay& MessageBoxes() override { return messageBox_; }
    ProgressDisplay& Progress() override { return progress_; }
    SettingsStore& Settings() override { return settings_; }
    UserFolders& Folders() override { return folders_; }
    JobRunner& Jobs() override { return jobs_; }
    CommandLine StartedWith() override { return commandLine_; }

private:
    const DescribedWindow& window_;
    std::map<std::string, std::unique_ptr<Win32EditBox>> editBoxes_;
    std::map<std::string, std::unique_ptr<Win32CheckBox>> checkBoxes_;
    Win32FileDialog fileDialog_;
    Win32MessageBoxDisplay messageBox_;
    Win32ProgressDisplay progress_;
    Win32SettingsStore settings_;
    Win32UserFolders folders_;
    Win32JobRunner jobs_;
    CommandLine commandLine_;
};

}  // namespace morvane
