#pragma once
// The user's own folders on Windows, where a file dialog starts when nothing better
// is known.

#include "app/user_folders.h"

namespace morvane {

class Win32UserFolders : public UserFolders {
public:
    Text Documents() const override;
    Text Home() const override;
    bool IsFolder(const Text& path) const override;
};

}  // namespace morvane
