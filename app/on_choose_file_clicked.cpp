#include "app/dialog_folders.h"
#include "app/main_window.h"

namespace morvane {

// The edit box is disabled, so a confirmed choice is the only way a path gets into
// it. FileName is left as it is before opening: the dialog proposes the name the
// last run of either handler left there, in the folder chosen for it here.
void OnChooseFileClicked(MainWindow& window) {
    CommonDialog& dialog = window.通用对话框1;
    dialog.SetKind(CommonDialog::OpenKind);
    dialog.Title = "打开";
    // The save dialog's "txt" would make a typed name without a type miss its file.
    dialog.DefaultExtension.clear();
    dialog.InitialDirectory = OpenDialogFolder(window.settings, window.folders, dialog);
    if (!dialog.Open()) return;
    ChooseFile(window, dialog.FileName);
}

void ChooseFile(MainWindow& window, const Text& path) {
    window.通用对话框1.FileName = path;
    window.编辑框1.SetContent(path);
    RememberChosenFile(window.settings, path, window.通用对话框1);
}

}  // namespace morvane
