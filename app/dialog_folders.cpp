/*
 * Chooses the folder each file dialog starts in. Candidates are tried in turn, and each is taken
 * only when the dialog accepts it.
 */
#include "app/dialog_folders.h"

#include "app/paths.h"

namespace morvane {

namespace {

Text UserFolder(const UserFolders& folders, const CommonDialog& dialog) {
    // The documents folder must be named, must exist and must be accepted; the home folder only
    // has to be accepted.
    if (Text documents = folders.Documents();
        !documents.empty() && folders.IsFolder(documents) && dialog.CanStartIn(documents))
        return documents;
    if (Text home = folders.Home(); dialog.CanStartIn(home)) return home;
    return {};  // the dialog's own choice
}

}  // namespace

Text OpenDialogFolder(const SettingsStore& settings, const UserFolders& folders, const CommonDialog& dialog) {
    if (std::optional<Text> last = settings.Read(kLastFolderKey);
        last && !last->empty() && folders.IsFolder(*last) && dialog.CanStartIn(*last))
        return *last;
    return UserFolder(folders, dialog);
}

void RememberChosenFile(SettingsStore& settings, const Text& path, const CommonDialog& dialog) {
    const Text folder = ParentFolder(path);
    // Only an absolute parent folder is stored, so a relative path never becomes the next run's
    // starting point.
    if (IsAbsolutePath(folder) && dialog.CanStartIn(folder)) settings.Write(kLastFolderKey, folder);
}

Text SaveDialogFolder(const Text& inputPath, const UserFolders& folders, const CommonDialog& dialog) {
    if (Text folder = ParentFolder(inputPath); dialog.CanStartIn(folder)) return folder;
    return UserFolder(folders, dialog);
}

}  // namespace morvane
