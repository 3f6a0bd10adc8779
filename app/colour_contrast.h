#pragma once
// Text colours that stay readable on whatever the desktop's theme paints behind
// them. On a light theme the window's own colours hold exactly; on a dark one the
// black label would vanish and the blue link nearly so.

#include "app/window_description.h"

namespace morvane {

// The least contrast for normal text (WCAG 2 level AA).
inline constexpr double kReadableContrast = 4.5;
// The least contrast for what shows where a control is, such as the edge of an
// empty tick box (WCAG 2.1, non-text contrast).
inline constexpr double kVisibleEdgeContrast = 3.0;

// Both from the WCAG 2 definitions: luminance 0 (black) to 1 (white), contrast 1 to 21.
double RelativeLuminance(Color colour);
double ContrastRatio(Color a, Color b);

// A theme is dark when its text is lighter than its window.
bool IsDarkTheme(Color window, Color windowText);

// `wanted` mixed toward white, by as little as reaches `ratio` against `background`
// (pure white when nothing less does).
Color LightenedToContrast(Color wanted, Color background, double ratio = kReadableContrast);

// The theme's colours that a control's own are checked against; never the face marker.
struct ThemeColours {
    Color window;
    Color windowText;
};

// A label's text: its own colour on a light theme, the theme's text colour on a dark one.
Color LabelTextColour(Color own, const ThemeColours& theme);
// A link's text: its own colour on a light theme, lightened until readable on a dark one.
Color LinkTextColour(Color own, const ThemeColours& theme);
// An edit box's background and text: its own on a light theme; the theme's window
// colours on a dark one, where a white box would glare and hide the theme's text.
ThemeColours EditBoxColours(const ThemeColours& own, const ThemeColours& theme);
// The edge of a tick box: halfway from the theme's window colour to its text
// colour, or nearer the text where halfway would not stand out from the window.
// Themes draw it a shade off the window, which an empty box vanishes into on a
// dark one.
Color ControlEdgeColour(const ThemeColours& theme);

}  // namespace morvane
