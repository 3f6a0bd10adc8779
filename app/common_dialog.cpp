#include "app/common_dialog.h"

#include <algorithm>

#include "app/paths.h"

namespace morvane {

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

CommonDialog::CommonDialog(FileDialog& dialog) : dialog_(dialog) {}

void CommonDialog::SetKind(int kind) { kind_ = std::clamp(kind, int{OpenKind}, int{HelpKind}); }

std::vector<FileType> CommonDialog::ParseFilter(const std::string& filter) {
    std::string list = filter;
    while (!list.empty() && IsAsciiSpace(list.back())) list.pop_back();
    if (list.empty()) return {};
    if (!list.ends_with("||")) list += "||";

    // The texts are UTF-8, where no byte of a multi-byte character can be '|', so a
    // byte search never splits a character. The list ends at its first empty part,
    // as the desktop's own type lists do; a description left without a pattern
    // offers nothing and is dropped.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = list.find('|', start);
        std::string part = list.substr(start, bar - start);
        if (part.empty()) break;
        parts.push_back(std::move(part));
        start = bar + 1;
    }
    std::vector<FileType> types;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) types.push_back({parts[i], parts[i + 1]});
    return types;
}

bool CommonDialog::Open() {
    if (kind_ != OpenKind && kind_ != SaveKind) return false;  // the font and help kinds are not file dialogs

    FileDialogRequest request;
    request.mode = kind_ == OpenKind ? FileDialogRequest::Mode::Open : FileDialogRequest::Mode::Save;
    if (!Title.empty()) request.title = Title;
    if (!InitialDirectory.empty()) request.initialDirectory = InitialDirectory;
    if (!DefaultExtension.empty()) request.defaultExtension = DefaultExtension;
    request.fileTypes = ParseFilter(Filter);
    if (!request.fileTypes.empty()) {
        // A number past the end selects the first type too, rather than none at all.
        const bool inRange = InitialFilter >= 0 && InitialFilter < static_cast<int>(request.fileTypes.size());
        request.selectedType = inRange ? InitialFilter : 0;
    }
    // Taken whole: cutting a UTF-8 path at a byte count would leave a broken character.
    // A folder of the dialog's own keeps a full path from taking the dialog elsewhere.
    request.proposedName = InitialDirectory.empty() ? FileName : NameInFolder(FileName);
    request.createPrompt = CreatePrompt;
    // Only an open dialog can insist on an existing file; a save dialog told so may
    // refuse every new name.
    request.fileMustExist = FileMustExist && kind_ == OpenKind;
    request.overwritePrompt = OverwritePrompt;
    request.pathMustExist = PathMustExist;
    request.keepCurrentDirectory = KeepCurrentDirectory;

    request.multiSelect = MultiSelect && kind_ == OpenKind;

    std::vector<std::string> chosen;
    if (request.multiSelect) {
        chosen = dialog_.ShowMany(request);
        std::erase(chosen, std::string());
    } else if (std::optional<std::string> one = dialog_.Show(request); one && !one->empty()) {
        chosen.push_back(std::move(*one));
    }
    if (chosen.empty()) return false;
    FileName = chosen.front();
    FileNames = std::move(chosen);
    return true;
}

}  // namespace morvane
