// Text colours on light and dark themes.
#include "app/colour_contrast.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr Color kBlue = Color::Rgb(0, 0, 255), kRed = Color::Rgb(255, 0, 0), kBlack = Color::Rgb(0, 0, 0);

TEST(ColourContrastTest, RatiosAsWcagDefinesThem) {
    EXPECT_NEAR(ContrastRatio(kBlack, Color::Rgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kBlue, Color::Rgb(255, 255, 255)), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(kRed, Color::Rgb(255, 255, 255)), 4.00, 0.01);
    EXPECT_NEAR(ContrastRatio(Color::Rgb(0x77, 0x77, 0x77), Color::Rgb(255, 255, 255)), 4.48, 0.01);
}

// Window colours of common dark themes (Breeze Dark, Adwaita dark, a high-contrast
// black) and light ones; the link's blue and red and the label's black on each.
TEST(ColourContrastTest, DarkThemesGetReadableTextLightOnesTheOwnColours) {
    struct Case {
        const char* name;
        ThemeColours theme;
        bool dark;
    };
    const Case cases[] = {
        {"Breeze Dark", {Color::Rgb(0x31, 0x36, 0x3b), Color::Rgb(0xfc, 0xfc, 0xfc)}, true},
        {"Adwaita dark", {Color::Rgb(0x35, 0x35, 0x35), Color::Rgb(0xee, 0xee, 0xec)}, true},
        {"high-contrast black", {Color::Rgb(0, 0, 0), Color::Rgb(255, 255, 255)}, true},
        {"Fusion light", {Color::Rgb(0xef, 0xef, 0xef), Color::Rgb(0, 0, 0)}, false},
        {"white", {Color::Rgb(255, 255, 255), Color::Rgb(0x20, 0x20, 0x20)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDarkTheme(c.theme.window, c.theme.windowText), c.dark) << c.name;
        for (Color own : {kBlue, kRed}) {
            const Color shown = LinkTextColour(own, c.theme);
            if (c.dark) {
                EXPECT_GE(ContrastRatio(shown, c.theme.window), kReadableContrast) << c.name;
                // Still recognisably blue or red: the own colour's channel leads.
                EXPECT_EQ(own.blue == 255 ? shown.blue : shown.red, 255) << c.name;
                EXPECT_LT(own.blue == 255 ? shown.red : shown.blue, 255) << c.name;
            } else {
                EXPECT_EQ(shown, own) << c.name;
            }
        }
        EXPECT_EQ(LabelTextColour(kBlack, c.theme), c.dark ? c.theme.windowText : kBlack) << c.name;
        const ThemeColours box{Color::Rgb(255, 255, 255), kBlack};
        const ThemeColours shownBox = EditBoxColours(box, c.theme);
        EXPECT_EQ(shownBox.window, c.dark ? c.theme.window : box.window) << c.name;
        EXPECT_EQ(shownBox.windowText, c.dark ? c.theme.windowText : box.windowText) << c.name;
        // An empty tick box's edge stands out from the window, yet is no text.
        const Color edge = ControlEdgeColour(c.theme);
        EXPECT_GE(ContrastRatio(edge, c.theme.window), kVisibleEdgeContrast) << c.name;
        EXPECT_LT(ContrastRatio(edge, c.theme.window), ContrastRatio(c.theme.windowText, c.theme.window)) << c.name;
    }
}

TEST(ColourContrastTest, EdgeGoesNearerTheTextOnlyWhereHalfwayFades) {
    // Grey window, white text: halfway is 2.2:1, so the edge moves toward white.
    const ThemeColours grey{Color::Rgb(0x80, 0x80, 0x80), Color::Rgb(255, 255, 255)};
    const Color edge = ControlEdgeColour(grey);
    EXPECT_GE(ContrastRatio(edge, grey.window), kVisibleEdgeContrast);
    EXPECT_GT(edge.red, 0xc0);
    // A theme whose own text doesn't stand out gets its text colour: nothing does better.
    const ThemeColours faint{Color::Rgb(0x80, 0x80, 0x80), Color::Rgb(0xa0, 0xa0, 0xa0)};
    EXPECT_EQ(ControlEdgeColour(faint), faint.windowText);
}

TEST(ColourContrastTest, LightenedNoMoreThanNeeded) {
    const Color background = Color::Rgb(0x31, 0x36, 0x3b);
    const Color shown = LightenedToContrast(kBlue, background);
    const Color lessLight = Color::Rgb(shown.red - 2, shown.green - 2, 255);
    EXPECT_LT(ContrastRatio(lessLight, background), kReadableContrast);
    // On a background no colour reaches the ratio against, white is the best there is.
    EXPECT_EQ(LightenedToContrast(kBlue, Color::Rgb(0x90, 0x90, 0x90)), Color::Rgb(255, 255, 255));
}

}  // namespace
}  // namespace morvane
