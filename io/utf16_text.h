#pragma once
// The program's texts and paths are UTF-8; the Win32 calls take UTF-16. These two
// are the one place where the two meet (Windows only).

#include <string>
#include <string_view>

namespace morvane {

// Invalid UTF-8 comes out as U+FFFD, as the system converts it.
std::wstring Utf16FromUtf8(std::string_view utf8);
// A lone surrogate (a name Windows allows, UTF-8 cannot hold) comes out as U+FFFD.
std::string Utf8FromUtf16(std::wstring_view utf16);

}  // namespace morvane
