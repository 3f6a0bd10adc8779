#pragma once
// The program's messages are UTF-8. A Windows console shows bytes in its own code
// page (936 in a Chinese one), so there they go as UTF-16 instead; a file or a pipe
// gets the same UTF-8 bytes as ever. Elsewhere terminals take UTF-8 as it is.

#include <memory>

namespace morvane {

// While one lives, std::cout and std::cerr write to a console as UTF-16; on the way
// out they are flushed and given their own buffers back.
class ConsoleText {
public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace morvane
