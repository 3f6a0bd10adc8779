#pragma once
// The user's own folders, where a file dialog starts when nothing better is known.

#include "app/text.h"

namespace morvane {

class UserFolders {
public:
    virtual ~UserFolders() = default;
    // Empty when the platform names none.
    virtual Text Documents() const = 0;
    virtual Text Home() const = 0;
    virtual bool IsFolder(const Text& path) const = 0;
};

}  // namespace morvane
