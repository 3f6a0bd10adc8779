#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/paths.h"

namespace morvane {

namespace {

// The toolkit's own options that take their value from the next argument. They may
// be written with one dash or two, and with "=value" attached instead.
constexpr std::array<std::string_view, 16> kOptionsWithValue = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowicon",
    "icon",       "qwindowtitle",       "title",         "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger"};

bool TakesNextArgument(std::string_view option) {
    option.remove_prefix(option.starts_with("--") ? 2 : 1);
    if (option.find('=') != std::string_view::npos) return false;
    return std::find(kOptionsWithValue.begin(), kOptionsWithValue.end(), option) != kOptionsWithValue.end();
}

}  // namespace

std::optional<Text> FileToOpen(const CommandLine& commandLine) {
    const std::vector<Text>& args = commandLine.arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Text& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.starts_with('-')) {
            if (TakesNextArgument(arg)) ++i;
            continue;
        }
        if (arg.empty()) continue;
        return IsAbsolutePath(arg) ? arg : JoinPath(commandLine.startFolder, arg);
    }
    return std::nullopt;
}

}  // namespace morvane
