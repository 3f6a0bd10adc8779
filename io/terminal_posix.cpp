#include "io/terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/unfinished_files.h"

namespace morvane {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool PathIsTerminal(const std::string& path) {
    // Only a character device can be a terminal; nothing else is opened, so a FIFO
    // without a reader can't block us and no file is touched.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    // Without O_NOCTTY a process without a terminal would make this one its own.
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool terminal = isatty(fd) == 1;
    close(fd);
    return terminal;
}

void EraseLineOnInterrupt(std::size_t width) noexcept { EraseLineOnEndingSignal(width); }

}  // namespace morvane
