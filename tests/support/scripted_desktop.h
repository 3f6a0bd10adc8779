#pragma once
// Stand-ins for the desktop's dialogs, boxes and link opener: each answers as the
// test prepared it and records what the program asked, so a test can check both
// without a display. A test that expects no message checks RecordingMessageBox's
// record is empty, which also shows the unexpected message's text when it fails.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/check_box.h"
#include "app/file_dialog.h"
#include "app/main_window.h"
#include "app/message_box_display.h"
#include "app/progress_display.h"
#include "app/url_opener.h"
#include "app/window_parts.h"

namespace morvane::test_support {

// Records every request and answers with a prepared path, or nothing for a cancel:
// the `first` answers in turn, then `answer` for good. It can start in folders up
// to `longestFolder` bytes long, as a system dialog with a fixed buffer would.
class ScriptedFileDialog : public FileDialog {
public:
    std::deque<std::optional<std::string>> first;
    std::optional<std::string> answer;
    std::vector<FileDialogRequest> requests;
    std::size_t longestFolder = std::string::npos;

    std::optional<std::string> Show(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (first.empty()) return answer;
        std::optional<std::string> next = std::move(first.front());
        first.pop_front();
        return next;
    }
    bool CanStartIn(const std::string& folder) const override { return folder.size() <= longestFolder; }
};

// Counts writes, so a test can tell "left alone" from "written with the same text".
class FakeEditBox : public EditBox {
public:
    std::string content;
    int writes = 0;

    std::string Content() const override { return content; }
    void SetContent(const std::string& text) override {
        content = text;
        ++writes;
    }
};

// A question is recorded with the others and answered with `answer`; `whileAsking`,
// when set, runs while the question is open, as the rest of the program goes on
// meanwhile.
class RecordingMessageBox : public MessageBoxDisplay {
public:
    using Shown = std::vector<std::pair<std::string, std::string>>;  // message, caption
    Shown shown;
    std::vector<bool> warning;  // per box shown: whether it carried the warning icon
    Answer answer = Answer::No;
    std::vector<Answer> preselected;  // per question asked
    std::function<void()> whileAsking;

    Answer Ask(const std::string& message, const std::string& caption, Answer preselect) override {
        shown.emplace_back(message, caption);
        warning.push_back(false);
        preselected.push_back(preselect);
        if (whileAsking) whileAsking();
        return answer;
    }

    void Show(const std::string& message, const std::string& caption) override {
        shown.emplace_back(message, caption);
        warning.push_back(false);
    }
    void ShowWarning(const std::string& message, const std::string& caption) override {
        shown.emplace_back(message, caption);
        warning.push_back(true);
    }
};

// Never cancels unless told to; `open` goes back to zero when every Begin had its End.
class ScriptedProgress : public ProgressDisplay {
public:
    bool cancel = false;
    int open = 0;
    std::vector<std::string> labels;                               // Begin's, SetLabel's, then Saving's
    std::vector<std::pair<std::uint64_t, std::uint64_t>> updates;  // done, total

    void Begin(const std::string& label) override {
        labels.push_back(label);
        ++open;
    }
    void SetLabel(const std::string& label) override { labels.push_back(label); }
    void Saving(const std::string& label) override { labels.push_back(label); }
    bool Update(std::uint64_t done, std::uint64_t total) override {
        updates.emplace_back(done, total);
        return !cancel;
    }
    void End() override { --open; }
};

class FakeCheckBox : public CheckBox {
public:
    bool checked = false;
    bool Checked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }
};

// Answers each way of opening with a prepared outcome and records what it was given.
class ScriptedOpener : public UrlOpener {
public:
    bool desktopOpens = true;
    bool browserOpens = true;
    std::vector<std::string> desktopCalls;
    std::vector<std::string> browserCalls;

    bool OpenWithDesktop(const std::string& url) override {
        desktopCalls.push_back(url);
        return desktopOpens;
    }
    bool OpenWithBrowser(const std::string& url) override {
        browserCalls.push_back(url);
        return browserOpens;
    }
};

// Remembered values in memory, as a fresh user's configuration would start.
class ScriptedSettings : public SettingsStore {
public:
    std::map<std::string, std::string> values;

    std::optional<std::string> Read(const std::string& key) const override {
        auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void Write(const std::string& key, const std::string& value) override { values[key] = value; }
};

// The user's folders, and which paths exist as folders.
class ScriptedFolders : public UserFolders {
public:
    std::string documents = "/home/用户/文档";
    std::string home = "/home/用户";
    std::set<std::string> existing{"/home/用户/文档", "/home/用户"};

    std::string Documents() const override { return documents; }
    std::string Home() const override { return home; }
    bool IsFolder(const std::string& path) const override { return existing.contains(path); }
};

// Keeps a started job until the handler first waits, then runs it there, on the
// test's thread: a handler that gives its job up before waiting leaves it pending,
// for the test to run afterwards (RunPending) as a blocked read would end late.
// `eachWait`, when set, runs at every wait after that, as the time that passes there.
class ScriptedJobs : public JobRunner {
public:
    std::vector<std::function<void()>> pending;
    int started = 0;
    std::function<void()> eachWait;

    void Start(std::function<void()> job) override {
        ++started;
        pending.push_back(std::move(job));
    }
    void Wait(const std::function<bool()>&, int) override {
        RunPending();
        if (eachWait) eachWait();
    }
    void RunPending() {
        auto jobs = std::move(pending);
        pending.clear();
        for (auto& job : jobs) job();
    }
};

// Everything a desktop hands over for a window, scripted.
class ScriptedParts : public WindowParts {
public:
    std::map<std::string, FakeEditBox> editBoxes;
    std::map<std::string, FakeCheckBox> checkBoxes;
    ScriptedFileDialog dialog;
    RecordingMessageBox messageBox;
    ScriptedProgress progress;
    ScriptedSettings settings;
    ScriptedFolders folders;
    ScriptedJobs jobs;
    CommandLine commandLine;

    EditBox* FindEditBox(const std::string& name) override {
        auto found = editBoxes.find(name);
        return found == editBoxes.end() ? nullptr : &found->second;
    }
    CheckBox* FindCheckBox(const std::string& name) override {
        auto found = checkBoxes.find(name);
        return found == checkBoxes.end() ? nullptr : &found->second;
    }
    FileDialog& Dialogs() override { return dialog; }
    MessageBoxDisplay& MessageBoxes() override { return messageBox; }
    ProgressDisplay& Progress() override { return progress; }
    SettingsStore& Settings() override { return settings; }
    UserFolders& Folders() override { return folders; }
    JobRunner& Jobs() override { return jobs; }
    CommandLine StartedWith() override { return commandLine; }
};

}  // namespace morvane::test_support
