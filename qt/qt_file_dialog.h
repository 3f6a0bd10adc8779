#pragma once
// The open-file and save-file dialogs on the Qt desktop.

#include "app/file_dialog.h"

namespace morvane {

class QtFileDialog : public FileDialog {
public:
    QtFileDialog() = default;
    std::optional<std::string> Show(const FileDialogRequest& request) override;
    std::vector<std::string> ShowMany(const FileDialogRequest& request) override;

private:
    std::vector<std::string> Run(const FileDialogRequest& request);
};

}  // namespace morvane
