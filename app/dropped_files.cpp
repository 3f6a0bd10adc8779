/*
 * Turns a drop into the local paths it carries, or into none when any item lacks one.
 */
#include "app/dropped_files.h"

namespace morvane {

std::vector<Text> DroppedPaths(const std::vector<DroppedItem>& items) {
    std::vector<Text> paths;
    for (const DroppedItem& item : items) {
        if (!item.localPath || item.localPath->empty()) return {};
        paths.push_back(*item.localPath);
    }
    return paths;
}

}  // namespace morvane
