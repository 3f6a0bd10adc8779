#pragma once
// A modal message box: a message, a caption, one OK button.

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
};

}  // namespace morvane
