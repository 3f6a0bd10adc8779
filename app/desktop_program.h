#pragma once
// The desktop program from its start to its end, the same on every desktop: a
// question asked at a terminal is answered without a window; otherwise the
// runtime runs the program, and any error that reaches the top is fatal.

#include <functional>
#include <memory>
#include <vector>

#include "app/fatal_error.h"
#include "app/runtime.h"
#include "app/text.h"

namespace morvane {

struct DesktopHooks {
    // Says the answer wherever this desktop's terminal output goes; returns the
    // program's exit code.
    std::function<int(const Text& answer)> answer;
    FatalErrorBox fatalErrorBox;
    // Made only once the program opens a window, after the fatal-error box is in place.
    std::function<std::unique_ptr<Runtime>()> makeRuntime;
};

// `arguments` without the program's own name. Returns the exit code, unless a job
// thread outlived the windows: then the process ends here, with that code.
int RunDesktopProgram(const std::vector<Text>& arguments, const DesktopHooks& desktop);

}  // namespace morvane
