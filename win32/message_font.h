#pragma once
// The system's default GUI font: the one it uses for the text of message boxes and
// dialogs, which follows the user's language and settings.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace morvane {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The message font at a screen's DPI (96 is unscaled).
OwnedFont CreateMessageFont(UINT dpi);

}  // namespace morvane
