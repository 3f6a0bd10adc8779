#pragma once
// A message box sized only by its text ("完成！") is narrower than a title bar
// needs to show its caption beside the window menu and the title-bar buttons.

namespace morvane {

// Room for the window menu's icon, three title-bar buttons and the padding around
// the title, on the common window managers.
inline constexpr int kTitleBarControlsWidth = 200;

inline int MessageBoxMinimumWidth(int captionWidth) { return captionWidth + kTitleBarControlsWidth; }

}  // namespace morvane
