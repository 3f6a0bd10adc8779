/*
 * Centres a frame of the given size on a screen rectangle, truncating halves.
 */
#include "app/window_placement.h"

namespace morvane {

Rect CentredFrame(const Rect& screen, int width, int height) {
    return {screen.left + (screen.width - width) / 2, screen.top + (screen.height - height) / 2, width, height};
}

}  // namespace morvane
