#pragma once
// The user's folders as the desktop names them (XDG user directories).

#include "app/user_folders.h"

namespace morvane {

class QtUserFolders : public UserFolders {
public:
    Text Documents() const override;
    Text Home() const override;
    bool IsFolder(const Text& path) const override;
};

}  // namespace morvane
