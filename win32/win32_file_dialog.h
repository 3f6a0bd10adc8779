#pragma once
// The open-file and save-file dialogs on the Windows desktop: the system's common
// dialogs, modal to the window they belong to.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/file_dialog.h"

namespace morvane {

// The paths an open dialog that lets the user pick several files wrote into its
// buffer: one full path for a single file; for several, their folder and then each
// name, every part ended by a zero and the list by one more. `nameOffset` is the
// dialog's nFileOffset, which tells the two apart.
std::vector<std::string> ChosenPaths(const std::wstring& buffer, std::size_t nameOffset);

class Win32FileDialog : public FileDialog {
public:
    // Room for the longest path Windows has; a dialog that still reports the room
    // too small is shown again with the room it asked for.
    static constexpr std::size_t kPathRoom = 32768;

    // The window the dialogs belong to; none, or one that is gone, leaves them without an owner.
    explicit Win32FileDialog(HWND owner, std::size_t pathRoom = kPathRoom);
    std::optional<std::string> Show(const FileDialogRequest& request) override;
    // Ctrl- and Shift-click pick several files where the request lets them.
    std::vector<std::string> ShowMany(const FileDialogRequest& request) override;
    // The common dialogs keep their starting folder in a MAX_PATH buffer, and fault
    // on a longer one.
    bool CanStartIn(const std::string& folder) const override;

private:
    // The paths chosen; several only where `several` lets an open dialog take them.
    std::vector<std::string> Choose(const FileDialogRequest& request, bool several);

    HWND owner_;
    std::size_t pathRoom_;
};

}  // namespace morvane
