/*
 * Computes WCAG relative luminance and contrast ratios from 8-bit sRGB channels and uses them to
 * pick text, edit-box and edge colours. On a light theme a control's own colours pass through. On
 * a dark one they are swapped for the theme's, or shifted until the contrast reaches a threshold.
 */
#include "app/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// The sRGB transfer curve, which turns a 0..255 channel into linear light.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Color MixedTowardWhite(Color colour, int share, int of) {
    // Adds share/of of the gap to 255, rounded to nearest by the of/2 term. Channel 0 with 128 of
    // 256 gives (255·128+128)/256 = 128, and a share equal to of gives 255.
    auto mix = [&](std::uint8_t c) { return static_cast<std::uint8_t>(c + ((255 - c) * share + of / 2) / of); };
    return Color::Rgb(mix(colour.red), mix(colour.green), mix(colour.blue));
}

Color Mixed(Color from, Color to, int share, int of) {
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * (of - share) + b * share + of / 2) / of);
    };
    return Color::Rgb(mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue));
}

}  // namespace

double RelativeLuminance(Color colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkTheme(Color window, Color windowText) { return RelativeLuminance(windowText) > RelativeLuminance(window); }

Color LightenedToContrast(Color wanted, Color background, double ratio) {
    // Lighter means more contrast only on a background darker than the colour;
    // 256 steps are finer than a channel can show.
    constexpr int kSteps = 256;
    // Tries from no change upward, so the first mix that reaches the ratio is the least
    // lightening; share 256 is already pure white.
    for (int share = 0; share <= kSteps; ++share) {
        const Color mixed = MixedTowardWhite(wanted, share, kSteps);
        if (ContrastRatio(mixed, background) >= ratio) return mixed;
    }
    return Color::Rgb(255, 255, 255);
}

Color LabelTextColour(Color own, const ThemeColours& theme) {
    return IsDarkTheme(theme.window, theme.windowText) ? theme.windowText : own;
}

Color LinkTextColour(Color own, const ThemeColours& theme) {
    return IsDarkTheme(theme.window, theme.windowText) ? LightenedToContrast(own, theme.window) : own;
}

ThemeColours EditBoxColours(const ThemeColours& own, const ThemeColours& theme) {
    return IsDarkTheme(theme.window, theme.windowText) ? theme : own;
}

Color ControlEdgeColour(const ThemeColours& theme) {
    constexpr int kSteps = 256;
    // Starts at the midpoint (share 128 of 256) and only moves toward the text colour. If no mix
    // reaches the edge contrast, the text colour itself is used.
    for (int share = kSteps / 2; share < kSteps; ++share) {
        const Color mixed = Mixed(theme.window, theme.windowText, share, kSteps);
        if (ContrastRatio(mixed, theme.window) >= kVisibleEdgeContrast) return mixed;
    }
    return theme.windowText;
}

}  // namespace morvane
