/*
 * Builds one window's Qt parts. The desktop services, including a progress display tied to that
 * window, are bundled with the command line. Two finders look up line edits and check boxes among
 * the window's children by object name and wrap them as the program's controls.
 */
#include "qt/qt_window_parts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include "app/owned_window_parts.h"
#include "qt/qt_check_box.h"
#include "qt/qt_edit_box.h"
#include "qt/qt_file_dialog.h"
#include "qt/qt_job_runner.h"
#include "qt/qt_message_box_display.h"
#include "qt/qt_progress_display.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_user_folders.h"
#include "qt/utf8_text.h"

namespace morvane {

namespace {

// A control asked for after its window has gone is none at all.
template <typename Control, typename Widget, typename Wrapper>
OwnedWindowParts::Finder<Control> FinderOf(QWidget* window) {
    // The window is held through a QPointer, so a finder that outlives it sees null rather than a
    // dangling pointer.
    return [window = QPointer<QWidget>(window)](const std::string& storedName) -> std::unique_ptr<Control> {
        if (!window) return nullptr;
        // The search covers all descendants. A missing name, or a name on a widget of another
        // type, gives no control.
        auto* widget = window->findChild<Widget*>(ToQString(storedName));
        if (!widget) return nullptr;
        return std::make_unique<Wrapper>(widget);
    };
}

}  // namespace

std::unique_ptr<WindowParts> MakeQtWindowParts(QWidget* window, CommandLine commandLine) {
    OwnedWindowParts::Services services{std::make_unique<QtFileDialog>(),
                                        std::make_unique<QtMessageBoxDisplay>(),
                                        std::make_unique<QtProgressDisplay>(window),
                                        std::make_unique<QtSettingsStore>(),
                                        std::make_unique<QtUserFolders>(),
                                        std::make_unique<QtJobRunner>(),
                                        std::move(commandLine)};
    return std::make_unique<OwnedWindowParts>(std::move(services), FinderOf<EditBox, QLineEdit, QtEditBox>(window),
                                              FinderOf<CheckBox, QCheckBox, QtCheckBox>(window));
}

}  // namespace morvane
