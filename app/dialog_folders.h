#pragma once
// Where the file dialogs start. Never in the program's own folder (the working
// directory): from an installed package that is a system folder the user can't
// write to.

#include "app/settings_store.h"
#include "app/text.h"
#include "app/user_folders.h"

namespace morvane {

// The folder of the file chosen last (remembered across runs) while it exists,
// else the user's documents folder, else the home folder.
Text OpenDialogFolder(const SettingsStore& settings, const UserFolders& folders);

// Remembers the folder of a file just chosen, for the next open dialog.
void RememberChosenFile(SettingsStore& settings, const Text& path);

// The save dialog starts beside the input, where the user last looked.
Text SaveDialogFolder(const Text& inputPath);

}  // namespace morvane
