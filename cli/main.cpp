// morvane-extract: the window's job from a shell, for one file or a whole collection.
// The same core writes the same bytes.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/extract_command.h"
#include "cli/progress_line.h"
#include "io/console_text.h"
#include "io/terminal.h"

namespace {

#ifdef _WIN32
constexpr bool kWindowsHelpSwitch = true;
#else
constexpr bool kWindowsHelpSwitch = false;  // here /? names a file
#endif

int UsageError(const std::string& message) {
    std::cerr << "morvane-extract: " << message << "\nRun with --help for more information.\n";
    return morvane::kUsageError;
}

}  // namespace

int Run(int argc, char** argv) {
    CLI::App app{
        "Writes every QQ number in the given text files, one per line ending in CR LF, in the\n"
        "order they occur, duplicates kept unless --unique is given. A QQ number is a run of\n"
        "ASCII digits without its leading zeros, when at least five digits remain. UTF-16 and\n"
        "UTF-32 files with a byte-order mark are decoded first, and so are UTF-16 files without\n"
        "one whose first 256 bytes hold a zero byte at every other position and nowhere else;\n"
        "any other text ends at its first zero byte. Several inputs are read one after another,\n"
        "each on its own, so digits never join across two files.\n"
        "\n"
        "With -r, the files in a folder and its subfolders are read in the byte-wise order of\n"
        "their names; symbolic links to files are followed, links to folders are not. --glob\n"
        "narrows the files taken from folders; files named on the command line are always read.\n"
        "\n"
        "An input that cannot be read is reported on standard error and the others are still\n"
        "done: the output is written all the same and the exit status is 1. Only when no\n"
        "input was read at all (none could be, or none was found) is the output left as it was.\n"
        "\n"
        "The output file itself is never read: named as an input, or as standard input, next to\n"
        "-o, it refuses the run; filled by standard output, it is passed over as unreadable; found\n"
        "in a folder, it is passed over without a word.",
        "morvane-extract"};
    // CLI11 on Windows takes /o, and so /tmp/x, for an option; here a / begins a path.
    app.allow_windows_style_options(false);
    std::vector<std::string> inputs;
    std::optional<std::string> outputPath;
    std::vector<std::string> globTexts;
    morvane::ExtractCommand command;
    app.add_option("INPUT", inputs, "Files to read in this order; none or - (once) reads standard input")
        ->type_name("FILE");
    app.add_option("-o,--output", outputPath,
                   "The file to write, replaced only once the whole list is ready; none writes standard output")
        ->type_name("FILE");
    app.add_flag("-r,--recursive", command.recursive, "Read the files in folders and their subfolders");
    app.add_option("--glob", globTexts, "Take from folders only files named like GLOB (* ? [a-z] [!a-z]); repeatable")
        ->type_name("GLOB")
        ->allow_extra_args(false);
    app.add_flag("--unique", command.unique, "Write each number once, where it first occurs");
    app.add_flag("--count", command.count, "Tell on standard error how many numbers were written, from how many files");
    app.footer(
        "Exit status: 0 success; 1 an input could not be read, none was read at all, or the output\n"
        "could not be written; 2 a mistake on the command line, an input there being the output\n"
        "itself among them.\n");
    app.set_version_flag("--version", MORVANE_VERSION);
    // cmd's own programs answer /? with their help.
    std::vector<char*> arguments(argv, argv + argc);
    static char help[] = "--help";
    for (char*& argument : arguments)
        if (kWindowsHelpSwitch && &argument != &arguments.front() && std::string_view(argument) == "/?")
            argument = help;
    try {
        app.parse(argc, arguments.data());
    } catch (const CLI::ParseError& error) {
        // --help and --version end here as well, with their own success code.
        const int code = app.exit(error);
        return code == 0 ? morvane::kSuccess : morvane::kUsageError;
    }

    if (std::count(inputs.begin(), inputs.end(), "-") > 1)
        return UsageError("standard input (-) can be read only once");
    for (const std::string& glob : globTexts) {
        // Its separators are the system's own: a backslash is part of a name on Linux.
        if (std::filesystem::path(std::u8string(glob.begin(), glob.end())).has_parent_path()) {
            return UsageError("--glob matches file names, not paths: '" + glob + "'");
        }
        command.globs.emplace_back(glob);
    }
    command.inputs = std::move(inputs);
    command.output = std::move(outputPath);

    // A progress line between the numbers themselves would only garble them on screen,
    // whether they go there as standard output or through a name (-o /dev/tty).
    std::optional<morvane::ProgressLine> progress;
    const bool listOnScreen =
        command.output ? morvane::PathIsTerminal(*command.output) : morvane::StandardOutputIsTerminal();
    if (morvane::StandardErrorIsTerminal() && !listOnScreen) progress.emplace(std::cerr);
    return morvane::RunExtractCommand(command, std::cerr, progress ? &*progress : nullptr);
}

int main(int argc, char** argv) {
    // Whatever goes wrong, the message is one line and the exit status says failure;
    // an output not yet committed is discarded on the way out, so nothing half-written stays.
    const morvane::ConsoleText console;
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "morvane-extract: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "morvane-extract: " << error.what() << "\n";
    }
    return morvane::kFileFailure;
}
