#pragma once
// The Qt desktop's parts of one live window: its edit boxes found by object name
// (each control's object name is its stored name), and the dialogs and boxes.

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "app/window_parts.h"
#include "qt/qt_edit_box.h"
#include "qt/qt_file_dialog.h"
#include "qt/qt_message_box_display.h"
#include "qt/qt_progress_display.h"

namespace morvane {

class QtWindowParts : public WindowParts {
public:
    explicit QtWindowParts(QWidget* window);

    EditBox* FindEditBox(const std::string& storedName) override;
    FileDialog& Dialogs() override { return fileDialog_; }
    MessageBoxDisplay& MessageBoxes() override { return messageBox_; }
    ProgressDisplay& Progress() override { return progress_; }

private:
    QPointer<QWidget> window_;
    std::map<std::string, std::unique_ptr<QtEditBox>> editBoxes_;
    QtFileDialog fileDialog_;
    QtMessageBoxDisplay messageBox_;
    QtProgressDisplay progress_;
};

}  // namespace morvane
