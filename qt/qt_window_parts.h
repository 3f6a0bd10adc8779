#pragma once
// The Qt desktop's parts of one live window: its edit boxes found by object name
// (each control's object name is its stored name), and the dialogs and boxes.

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "app/window_parts.h"
#include "qt/qt_check_box.h"
#include "qt/qt_edit_box.h"
#include "qt/qt_file_dialog.h"
#include "qt/qt_job_runner.h"
#include "qt/qt_message_box_display.h"
#include "qt/qt_progress_display.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_user_folders.h"

namespace morvane {

class QtWindowParts : public WindowParts {
public:
    QtWindowParts(QWidget* window, CommandLine commandLine);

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
    QPointer<QWidget> window_;
    std::map<std::string, std::unique_ptr<QtEditBox>> editBoxes_;
    std::map<std::string, std::unique_ptr<QtCheckBox>> checkBoxes_;
    QtFileDialog fileDialog_;
    QtMessageBoxDisplay messageBox_;
    QtProgressDisplay progress_;
    QtSettingsStore settings_;
    QtUserFolders folders_;
    QtJobRunner jobs_;
    CommandLine commandLine_;
};

}  // namespace morvane
