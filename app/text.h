#pragma once
// The program's texts and paths are UTF-8 in a std::string on every platform; a
// desktop converts them to its own strings at its edge and nowhere else.

#include <string>

namespace morvane {

using Text = std::string;

}  // namespace morvane
