/*
 * Outside Windows, ConsoleText does nothing, and the streams keep their buffers.
 */
#include "io/console_text.h"

namespace morvane {

struct ConsoleText::Streams {};

ConsoleText::ConsoleText() = default;
ConsoleText::~ConsoleText() = default;

}  // namespace morvane
