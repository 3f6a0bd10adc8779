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
#include "cli/messages.h"
#include "cli/progress_line.h"
#include "io/console_text.h"
#include "io/terminal.h"

namespace {

#ifdef _WIN32
constexpr bool kWindowsHelpSwitch = true;
#else
constexpr bool kWindowsHelpSwitch = false;  // here /? names a file
#endif

constexpr std::string_view kProgram = "morvane-extract";

void SayError(std::string_view line) { std::cerr << kProgram << ": " << line << "\n"; }

int UsageError(std::string_view message) {
    SayError(message);
    SayError(morvane::Tr("run it with --help for more information"));
    return morvane::kUsageError;
}

// The options as the help lists them: the names, then what they do, its lines
// indented under one another.
std::string OptionLines(std::string_view names, std::string_view description) {
    constexpr std::size_t kColumn = 22;
    std::string text = "  " + std::string(names);
    text += text.size() + 2 <= kColumn ? std::string(kColumn - text.size(), ' ') : "\n" + std::string(kColumn, ' ');
    for (const char c : description) {
        text += c;
        if (c == '\n') text += std::string(kColumn, ' ');
    }
    return text + "\n";
}

// Ours rather than CLI11's, which speaks English only. "Usage:" stays in every
// language, for scripts that look for it.
std::string HelpText() {
    using morvane::Tr;
    return "Usage: " + std::string(kProgram) + " " + std::string(Tr("[OPTION]... [FILE]...")) + "\n" +
           std::string(Tr("Writes every QQ number in the given text files, one per line ending in CR LF, in the\n"
                          "order they occur, duplicates kept unless --unique is given. A QQ number is a run of\n"
                          "ASCII digits without its leading zeros, when at least five digits remain. UTF-16 and\n"
                          "UTF-32 files with a byte-order mark are decoded first, and so are UTF-16 files without\n"
                          "one whose first 256 bytes hold a zero byte at every other position and nowhere else;\n"
                          "any other text ends at its first zero byte. Several inputs are read one after another,\n"
                          "each on its own, so digits never join across two files.")) +
           "\n\n" +
           std::string(Tr("With -r, the files in a folder and its subfolders are read in the byte-wise order of\n"
                          "their names; symbolic links to files are followed, links to folders are not. --glob\n"
                          "narrows the files taken from folders; files named on the command line are always read.")) +
           "\n\n" +
           std::string(Tr("An input that cannot be read is reported on standard error and the others are still\n"
                          "done: the output is written all the same and the exit status is 1. Only when no\n"
                          "input was read at all (none could be, or none was found) is the output left as it was.")) +
           "\n\n" +
           std::string(Tr("The output file itself is never read: named as an input, or as standard input, next to\n"
                          "-o, it refuses the run; filled by standard output, it is passed over as unreadable; found\n"
                          "in a folder, it is passed over without a word.")) +
           "\n\n" + std::string(Tr("Options:")) + "\n" +
           OptionLines(Tr("FILE"), Tr("Files to read in this order; none or - (once) reads\nstandard input")) +
           OptionLines(Tr("-o, --output FILE"), Tr("The file to write, replaced only once the whole list\n"
                                                   "is ready; none writes standard output")) +
           OptionLines("-r, --recursive", Tr("Read the files in folders and their subfolders")) +
           OptionLines(Tr("--glob GLOB"), Tr("Take from folders only files named like GLOB\n"
                                             "(* ? [a-z] [!a-z]); repeatable")) +
           OptionLines("--unique", Tr("Write each number once, where it first occurs")) +
           OptionLines("--count", Tr("Tell on standard error how many numbers were written,\nfrom how many files")) +
           OptionLines("-h, --help", Tr("Show this help and exit")) +
           OptionLines("--version", Tr("Show the version and exit")) + "\n" +
           std::string(Tr("Exit status: 0 success; 1 an input could not be read, none was read at all, or the output\n"
                          "could not be written; 2 a mistake on the command line, an input there being the output\n"
                          "itself among them.")) +
           "\n";
}

// CLI11's own words are English: what it found wrong, said again in ours.
int CommandLineMistake(const CLI::ParseError& error, const CLI::App& app) {
    using morvane::Fill;
    using morvane::Tr;
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = app.remaining();
        const std::string first = extras.empty() ? std::string() : extras.front();
        return UsageError(first.starts_with("-") ? Fill(Tr("unknown option '{1}'"), {first})
                                                 : Fill(Tr("unexpected argument '{1}'"), {first}));
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // "--output: 1 required FILE missing", "--output: At Most 1 required but received 2"
        const std::string what = error.what();
        const std::string option = what.substr(0, what.find(':'));
        return UsageError(what.ends_with("missing") ? Fill(Tr("option {1} needs a value"), {option})
                                                    : Fill(Tr("option {1} can be given only once"), {option}));
    }
    return UsageError(Tr("the command line is not understood"));
}

}  // namespace

int Run(int argc, char** argv) {
    CLI::App app{"", std::string(kProgram)};
    // CLI11 on Windows takes /o, and so /tmp/x, for an option; here a / begins a path.
    app.allow_windows_style_options(false);
    app.formatter_fn([](const CLI::App*, const std::string&, CLI::AppFormatMode) { return HelpText(); });
    std::vector<std::string> inputs;
    std::optional<std::string> outputPath;
    std::vector<std::string> globTexts;
    morvane::ExtractCommand command;
    app.add_option("INPUT", inputs)->type_name("FILE");
    app.add_option("-o,--output", outputPath)->type_name("FILE");
    app.add_flag("-r,--recursive", command.recursive);
    app.add_option("--glob", globTexts)->type_name("GLOB")->allow_extra_args(false);
    app.add_flag("--unique", command.unique);
    app.add_flag("--count", command.count);
    app.set_version_flag("--version", std::string(kProgram) + " " + MORVANE_VERSION);
    // cmd's own programs answer /? with their help.
    std::vector<char*> arguments(argv, argv + argc);
    static char help[] = "--help";
    for (char*& argument : arguments)
        if (kWindowsHelpSwitch && &argument != &arguments.front() && std::string_view(argument) == "/?")
            argument = help;
    try {
        app.parse(argc, arguments.data());
    } catch (const CLI::CallForHelp&) {
        std::cout << HelpText();
        return morvane::kSuccess;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return morvane::kSuccess;
    } catch (const CLI::ParseError& error) {
        return CommandLineMistake(error, app);
    }

    if (std::count(inputs.begin(), inputs.end(), "-") > 1)
        return UsageError(morvane::Tr("standard input (-) can be read only once"));
    for (const std::string& glob : globTexts) {
        // Its separators are the system's own: a backslash is part of a name on Linux.
        if (std::filesystem::path(std::u8string(glob.begin(), glob.end())).has_parent_path()) {
            return UsageError(morvane::Fill(morvane::Tr("--glob matches file names, not paths: '{1}'"), {glob}));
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
    morvane::LoadUserMessageCatalog();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        SayError(morvane::Tr("out of memory"));
    } catch (const std::exception& error) {
        SayError(error.what());
    }
    return morvane::kFileFailure;
}
