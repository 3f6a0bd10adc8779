// How far the window grows with the desktop's font.
#include "app/layout_scale.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The expected scale is the larger of the font height over the layout's 17 and each text's first
// value over its second: 150 over 120 gives 1.25, while 34 over 17 gives 2.0, ahead of 200 over
// 136. A smaller font still gives 1.0, and a second value of 0 is skipped.
TEST(LayoutScaleTest, GrowsWithTheFontAndWithTheTextThatNeedsMost) {
    struct Case {
        const char* name;
        double fontHeight;
        std::vector<TextRoom> texts;
        double scale;
    };
    const Case cases[] = {
        {"layout font, texts fit", 17, {{120, 136}, {100, 120}}, 1.0},
        {"smaller font keeps the layout", 14, {{100, 136}}, 1.0},
        {"larger font", 34, {{200, 136}}, 2.0},
        {"a wide text needs more than the font's height", 17, {{150, 120}}, 1.25},
        {"a control without room is ignored", 17, {{50, 0}}, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LayoutScale(c.fontHeight, 17, c.texts), c.scale) << c.name;
}

TEST(LayoutScaleTest, ScaledEdgesKeepNeighboursTouching) {
    EXPECT_EQ(Scaled({8, 16, 248, 24}, 1.0), (Rect{8, 16, 248, 24}));
    const double scale = 16.0 / 9.0;
    // At 16/9, the left box ends at 8 + 248 = 256, where the right box begins, and the two must
    // still meet after scaling.
    const Rect left = Scaled({8, 16, 248, 24}, scale), right = Scaled({256, 16, 8, 24}, scale);
    EXPECT_EQ(left.left + left.width, right.left);
    EXPECT_EQ(Scaled({264, 16, 80, 24}, 1.5), (Rect{396, 24, 120, 36}));
}

}  // namespace
}  // namespace morvane
