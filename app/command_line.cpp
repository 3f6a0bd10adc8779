/*
 * Reads the program's arguments in two ways. TerminalAnswer looks for the help and version
 * questions. FilesToOpen collects the names to preselect, skipping options and the values of those
 * toolkit options that take one.
 */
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
    // "--style" and "-style" both become "style". An attached "=value" means no next argument is
    // consumed.
    option.remove_prefix(option.starts_with("--") ? 2 : 1);
    if (option.find('=') != std::string_view::npos) return false;
    return std::find(kOptionsWithValue.begin(), kOptionsWithValue.end(), option) != kOptionsWithValue.end();
}

}  // namespace

std::optional<Text> TerminalAnswer(const std::vector<Text>& arguments) {
    // Scans only up to "--", and the first of the two questions wins wherever it stands, so
    // "morvane a.txt --help" still prints the help.
    for (const Text& arg : arguments) {
        if (arg == "--") break;
        if (arg == "--version") return Text("morvane " MORVANE_VERSION "\n");
        if (arg == "--help" || arg == "-h") {
            return Text(
                "用法：morvane [文件或文件夹]...\n"
                "提取出文本中的QQ号码：选择文件，按“提取QQ”，为输出文件命名，\n"
                "程序把找到的QQ号码逐行写入其中。给出的文件和文件夹在窗口打开时即已选中。\n"
                "\n"
                "  -h, --help     显示此帮助并退出\n"
                "  --version      显示版本并退出\n"
                "\n"
                "命令行版本：morvane-extract（见 man morvane-extract）。\n");
        }
    }
    return std::nullopt;
}

std::vector<Text> FilesToOpen(const CommandLine& commandLine) {
    const std::vector<Text>& args = commandLine.arguments;
    std::vector<Text> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Text& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.starts_with('-')) {
            // With "-style fusion", "fusion" is skipped as well; "--style=fusion" skips only
            // itself.
            if (TakesNextArgument(arg)) ++i;
            continue;
        }
        // Empty arguments name nothing and are dropped; every other name keeps its place in the
        // order.
        if (arg.empty()) continue;
        files.push_back(IsAbsolutePath(arg) ? arg : JoinPath(commandLine.startFolder, arg));
    }
    return files;
}

}  // namespace morvane
