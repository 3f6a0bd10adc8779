/*
 * Builds the parts of one live window. Each service that opens something is made for the window's
 * handle, so its dialogs and boxes open over that window and the progress display disables that
 * window's controls. Edit and check boxes are wrapped only when asked for by stored name.
 */
#include "win32/win32_window_parts.h"

#include "app/owned_window_parts.h"
#include "win32/win32_check_box.h"
#include "win32/win32_edit_box.h"
#include "win32/win32_file_dialog.h"
#include "win32/win32_job_runner.h"
#include "win32/win32_message_box_display.h"
#include "win32/win32_progress_display.h"
#include "win32/win32_settings_store.h"
#include "win32/win32_user_folders.h"

namespace morvane {

namespace {

template <typename Control, typename Wrapper>
OwnedWindowParts::Finder<Control> FinderOf(const DescribedWindow& window, ControlKind kind) {
    // The finder holds a reference to the window, so it must not run once the window is destroyed.
    // A name with no control of the wanted kind gives null rather than a wrapper.
    return [&window, kind](const std::string& storedName) -> std::unique_ptr<Control> {
        if (!window.Control(storedName, kind)) return nullptr;
        return std::make_unique<Wrapper>(window, storedName);
    };
}

}  // namespace

std::unique_ptr<WindowParts> MakeWin32WindowParts(const DescribedWindow& window, CommandLine commandLine) {
    OwnedWindowParts::Services services{std::make_unique<Win32FileDialog>(window.Handle()),
                                        std::make_unique<Win32MessageBoxDisplay>(window.Handle()),
                                        std::make_unique<Win32ProgressDisplay>(window.Handle()),
                                        std::make_unique<Win32SettingsStore>(),
                                        std::make_unique<Win32UserFolders>(),
                                        std::make_unique<Win32JobRunner>(),
                                        std::move(commandLine)};
    return std::make_unique<OwnedWindowParts>(std::move(services),
                                              FinderOf<EditBox, Win32EditBox>(window, ControlKind::EditBox),
                                              FinderOf<CheckBox, Win32CheckBox>(window, ControlKind::CheckBox));
}

}  // namespace morvane
