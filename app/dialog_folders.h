#pragma once
// Where the file dialogs start. Never in the program's own folder (the working
// directory): from an installed package that is a system folder the user can't
// write to.

#include "app/common_dialog.h"
#include "app/settings_store.h"
#include "app/text.h"
#include "app/user_folders.h"

namespace morvane {

// A folder a dialog never starts in is one it can't take (CommonDialog::CanStartIn):
// the next in line stands in for it.

// The folder of the file chosen last (remembered across runs) while it exists,
// else the user's documents folder, else the home folder.
Text OpenDialogFolder(const SettingsStore& settings, const UserFolders& folders, const CommonDialog& dialog);

// Remembers the folder of a file just chosen, for the next open dialog, unless the
// dialog could never start there.
void RememberChosenFile(SettingsStore& settings, const Text& path, const CommonDialog& dialog);

// The save dialog starts beside the input, where the user last looked; else in the
// documents folder, else the home folder.
Text SaveDialogFolder(const Text& inputPath, const UserFolders& folders, const CommonDialog& dialog);

}  // namespace morvane
