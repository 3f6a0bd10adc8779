/*
 * Centres a window by offsetting the screen's top-left by half the spare room: an 800×600 frame on
 * a 1920×1080 screen at (0,0) lands at (560,240).
 */
#include "qt/window_placement.h"

namespace morvane {

QPoint CentredTopLeft(const QRect& screen, const QSize& outerSize) {
    return screen.topLeft() +
           QPoint((screen.width() - outerSize.width()) / 2, (screen.height() - outerSize.height()) / 2);
}

}  // namespace morvane
