#pragma once
// Dropping a file on the window chooses it, as the open dialog would. Only one
// file from this machine is taken: a folder, a web address or several files at
// once are refused, and the desktop shows its no-drop pointer for them.

#include <optional>
#include <vector>

#include "app/text.h"

namespace morvane {

struct DroppedItem {
    std::optional<Text> localPath;  // nothing for what is not a file on this machine
    bool folder = false;
};

// The file to choose, or nothing when the drop is refused.
std::optional<Text> DroppedFile(const std::vector<DroppedItem>& items);

}  // namespace morvane
