#pragma once
// A desktop's parts of one live window, made of its own kinds. What the handlers
// reach is listed once here; a desktop only says how to make each part and how to
// find a control by its stored name. A control is wrapped on first use and kept for
// the window's life, so the handlers may hold on to it.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/window_parts.h"

namespace morvane {

class OwnedWindowParts : public WindowParts {
public:
    struct Services {
        std::unique_ptr<FileDialog> dialogs;
        std::unique_ptr<MessageBoxDisplay> messageBoxes;
        std::unique_ptr<ProgressDisplay> progress;
        std::unique_ptr<SettingsStore> settings;
        std::unique_ptr<UserFolders> folders;
        std::unique_ptr<JobRunner> jobs;
        CommandLine startedWith;
    };
    // Wraps the control with this stored name; null when the window has none of the kind.
    template <typename Control>
    using Finder = std::function<std::unique_ptr<Control>(const std::string& storedName)>;

    OwnedWindowParts(Services services, Finder<EditBox> findEditBox, Finder<CheckBox> findCheckBox);

    EditBox* FindEditBox(const std::string& storedName) override;
    CheckBox* FindCheckBox(const std::string& storedName) override;
    FileDialog& Dialogs() override { return *services_.dialogs; }
    MessageBoxDisplay& MessageBoxes() override { return *services_.messageBoxes; }
    ProgressDisplay& Progress() override { return *services_.progress; }
    SettingsStore& Settings() override { return *services_.settings; }
    UserFolders& Folders() override { return *services_.folders; }
    JobRunner& Jobs() override { return *services_.jobs; }
    CommandLine StartedWith() override { return services_.startedWith; }

private:
    template <typename Control>
    struct Found {
        Finder<Control> find;
        std::map<std::string, std::unique_ptr<Control>> kept;
        Control* Get(const std::string& storedName);
    };

    Services services_;
    Found<EditBox> editBoxes_;
    Found<CheckBox> checkBoxes_;
};

}  // namespace morvane
