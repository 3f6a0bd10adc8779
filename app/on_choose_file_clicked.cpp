#include "app/dialog_folders.h"
#include "app/main_window.h"

namespace morvane {

// The edit box is disabled, so a confirmed choice is the only way a path gets into
// it. The dialog proposes the file chosen last, not the output that the save dialog
// left in FileName: choosing the next file beside it is the usual step.
void OnChooseFileClicked(MainWindow& window) {
    CommonDialog& dialog = window.通用对话框1;
    dialog.SetKind(CommonDialog::OpenKind);
    dialog.Title = "打开";
    dialog.FileName = window.编辑框1.Content();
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
