#include "app/dropped_files.h"

namespace morvane {

std::optional<Text> DroppedFile(const std::vector<DroppedItem>& items) {
    if (items.size() != 1 || !items[0].localPath || items[0].localPath->empty() || items[0].folder) return std::nullopt;
    return items[0].localPath;
}

}  // namespace morvane
