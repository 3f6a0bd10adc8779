#pragma once
// Dropping files or folders on the window chooses them, as the open dialog would.
// Only things on this machine are taken: a drop with a web address in it is
// refused whole, and the desktop shows its no-drop pointer for it.

#include <optional>
#include <vector>

#include "app/text.h"

namespace morvane {

struct DroppedItem {
    std::optional<Text> localPath;  // nothing for what is not a file on this machine
    bool folder = false;
};

// The files and folders to choose, in the drop's order; none when it is refused.
std::vector<Text> DroppedPaths(const std::vector<DroppedItem>& items);

}  // namespace morvane
