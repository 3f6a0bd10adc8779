// Where a window first appears on a screen.
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(WindowPlacementTest, CentresTheOuterFrameTruncatingHalves) {
    struct Case {
        Rect screen;
        int left, top;
    } cases[] = {
        {{0, 0, 1024, 768}, 328, 263},      {{0, 0, 1920, 1080}, 776, 419},
        {{0, 0, 369, 242}, 0, 0},            // odd leftovers are dropped
        {{0, 0, 320, 240}, -24, 0},          // toward zero, not down: -1 / 2 is 0
        {{1920, 0, 1280, 1024}, 2376, 391},  // a primary screen right of another
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredFrame(c.screen, 368, 241), (Rect{c.left, c.top, 368, 241}))
            << c.screen.width << "x" << c.screen.height;
    }
}

}  // namespace
}  // namespace morvane
