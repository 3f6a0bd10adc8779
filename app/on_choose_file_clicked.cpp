#include "app/chosen_inputs.h"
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
    dialog.FileName = window.chosen.size() == 1 ? window.chosen.front() : Text();
    // The save dialog's "txt" would make a typed name without a type miss its file.
    dialog.DefaultExtension.clear();
    dialog.MultiSelect = true;
    dialog.InitialDirectory = OpenDialogFolder(window.settings, window.folders, dialog);
    const bool confirmed = dialog.Open();
    dialog.MultiSelect = false;
    if (!confirmed) return;
    ChooseFiles(window, dialog.FileNames);
}

void ChooseFile(MainWindow& window, const Text& path) { ChooseFiles(window, {path}); }

void ChooseFiles(MainWindow& window, const std::vector<Text>& paths) {
    if (paths.empty()) return;
    window.chosen = paths;
    window.通用对话框1.FileName = paths.front();
    const std::vector<Input> listed = ListChosenInputs(paths, DocumentPatterns(window.通用对话框1.Filter));
    const Text summary =
        ChoiceSummary(paths, listed, [&window](const Text& text) { return window.编辑框1.Fits(text); });
    window.编辑框1.SetContent(summary);
    if (summary != paths.front()) window.编辑框1.SetToolTip(ChoiceToolTip(listed));
    RememberChosenFile(window.settings, paths.front(), window.通用对话框1);
}

void OnRemoveRepeatsClicked(MainWindow& window) {
    if (!window.选择框1) return;
    window.settings.Write(kRemoveRepeatsKey, window.选择框1->Checked() ? "1" : "0");
}

}  // namespace morvane
