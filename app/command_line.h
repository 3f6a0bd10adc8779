#pragma once
// `morvane FILE...`: the program starts with the files (or folders) chosen, as if
// picked in the open dialog. Options are never taken for the file, nor the value of one of the
// toolkit's own options that take a value (`-style fusion`).

#include <optional>
#include <vector>

#include "app/text.h"

namespace morvane {

struct CommandLine {
    std::vector<Text> arguments;  // without the program's own path
    Text startFolder;             // the working directory the program was started in
};

// Every argument that is no option, in order, made absolute against the start
// folder. After "--" every argument counts as a name.
std::vector<Text> FilesToOpen(const CommandLine& commandLine);

// `morvane --help` and `morvane --version` are asked at a terminal, not of the
// window: what to print there, and then end with 0. Nothing when the window opens.
std::optional<Text> TerminalAnswer(const std::vector<Text>& arguments);

}  // namespace morvane
