#include "app/dialog_folders.h"

#include "app/paths.h"

namespace morvane {

Text OpenDialogFolder(const SettingsStore& settings, const UserFolders& folders) {
    if (std::optional<Text> last = settings.Read(kLastFolderKey); last && !last->empty() && folders.IsFolder(*last))
        return *last;
    if (Text documents = folders.Documents(); !documents.empty() && folders.IsFolder(documents)) return documents;
    return folders.Home();
}

void RememberChosenFile(SettingsStore& settings, const Text& path) {
    const Text folder = ParentFolder(path);
    if (IsAbsolutePath(folder)) settings.Write(kLastFolderKey, folder);
}

Text SaveDialogFolder(const Text& inputPath) { return ParentFolder(inputPath); }

}  // namespace morvane
