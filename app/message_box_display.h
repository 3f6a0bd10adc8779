#pragma once
// A modal message box: a message, a caption, one OK button; or a question with the
// buttons 是 and 否.

#include <string>

namespace morvane {

class MessageBoxDisplay {
public:
    virtual ~MessageBoxDisplay() = default;
    // Returns once the user has closed the box.
    virtual void Show(const std::string& message, const std::string& caption) = 0;
    // The same box with the system's warning icon, for something that failed: it
    // must not look like the plain note that says a job went well.
    virtual void ShowWarning(const std::string& message, const std::string& caption) = 0;

    enum class Answer { Yes, No };
    // Returns the user's answer once the box is closed. Enter takes `preselected`;
    // a box closed without a choice (Esc, its close button) answers 否, so a key
    // pressed without reading never does the harm a question guards against.
    virtual Answer Ask(const std::string& message, const std::string& caption, Answer preselected) = 0;
};

}  // namespace morvane
