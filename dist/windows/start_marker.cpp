// Linked into every .exe of the Windows build. Under Wine a start can fail inside
// Wine's own loader, before any code of the program runs, and that looks just like
// the program failing. The test harness (scripts/wine-run) names a file in
// MORVANE_START_MARKER; the program creates it while its statics are set up, which
// Wine reaches only once loading succeeded. No file after a failed run therefore
// means Wine failed, and only such a start is ever tried again.
//
// Without the variable this does nothing. The file is opened for appending, so a
// file that happens to have that name is never cut short.

#include <cstdio>
#include <cstdlib>

namespace {

bool MarkStarted() {
    const char* marker = std::getenv("MORVANE_START_MARKER");
    if (marker == nullptr || *marker == '\0') return false;
    std::FILE* file = std::fopen(marker, "ab");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

[[maybe_unused]] const bool started = MarkStarted();

}  // namespace
