#include "cli/extract_command.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/input_list.h"
#include "app/input_run.h"
#include "cli/messages.h"
#include "documents/document_problems.h"
#include "io/file_identity.h"
#include "io/files.h"
#include "io/folder_listing.h"

namespace morvane {

namespace {

std::string NameOf(const Input& input) {
    return input.kind == Input::Kind::StandardInput ? std::string(Tr("standard input")) : "'" + input.path + "'";
}

// A document's problems are the catalog's keys.
std::string InUsersLanguage(const std::string& reason) {
    return SayProblem(reason, [](std::string_view problem) { return Tr(problem); });
}

bool IsFolder(const std::string& path) {
    const std::optional<FileFacts> facts = LookAt(path);
    return facts && facts->type == FileFacts::Type::Folder;
}

class CommandRun {
public:
    CommandRun(const ExtractCommand& command, std::ostream& messages, ProgressLine* progress)
        : command_(command), messages_(messages), progress_(progress) {}

    int Run() {
        std::vector<Input> inputs = ListInputs(command_.inputs, {command_.recursive, command_.globs});
        const std::string outputName =
            command_.output ? "'" + *command_.output + "'" : std::string(Tr("standard output"));
        if (!PassOverTheOutput(inputs, outputName)) return kUsageError;
        ReplacementFile file;
        StandardOutput standardOutput;
        if (command_.output) {
            if (FileStatus status = file.Open(*command_.output); !status) {
                return Fail(CannotWrite(outputName, status.reason()));
            }
        }
        ByteSink& output = command_.output ? static_cast<ByteSink&>(file) : standardOutput;

        InputRunHooks hooks;
        hooks.unreadable = [this](const Input& input, const std::string& reason) { Unreadable(input, reason); };
        if (progress_) {
            hooks.progress = [this](const RunProgress& counts) {
                progress_->Show(counts);
                return true;
            };
        }
        const JobOutcome run =
            RunInputs(inputs, output, command_.unique ? NumberListSink::Repeats::Drop : NumberListSink::Repeats::Keep,
                      ExtractionOptions{}, hooks);
        switch (run.kind) {
            case JobOutcome::Kind::Done:
                break;
            case JobOutcome::Kind::CannotWrite:
                return Fail(CannotWrite(outputName, run.reason));
            case JobOutcome::Kind::SearchFailed:
                return Fail(Fill(Tr("cannot search {1}"), {NameOf(inputs[run.failedInput])}));
            case JobOutcome::Kind::CannotRead:
                // An empty list in its place would look like a run that found nothing.
                // An input that could not be read has had its say already.
                if (progress_) progress_->Erase();
                if (!anyFailed_) {
                    Say(command_.output ? Fill(Tr("no input was read; {1} left as it was"), {outputName})
                                        : std::string(Tr("no input was read")));
                }
                return kFileFailure;
            case JobOutcome::Kind::GivenUp:
                // Nothing here gives a run up; were it given up, nothing was written.
                return kFileFailure;
        }
        if (progress_) progress_->Erase();
        if (FileStatus status = output.Commit(); !status) return Fail(CannotWrite(outputName, status.reason()));
        if (!file.Warning().empty()) Say(Fill(Tr("warning: {1}: {2}"), {outputName, file.Warning()}));
        if (command_.count) {
            const std::uint64_t numbers = run.numbersWritten;
            const std::uint64_t files = run.inputsRead;
            Say(Fill(Tr("{1} written from {2}"),
                     {Fill(TrPlural("{1} number", "{1} numbers", numbers), {std::to_string(numbers)}),
                      Fill(TrPlural("{1} file", "{1} files", files), {std::to_string(files)})}));
        }
        return anyFailed_ ? kFileFailure : kSuccess;
    }

private:
    // An input that is the output's own file would be lost to its own numbers, or
    // read back while it grows. One the user named while -o names the same file is
    // a mistake on the command line: the whole run is refused before anything is
    // read or written. One that standard output already fills (the shell truncated
    // it) is passed over as unreadable, like grep does; one a walk found is passed
    // over without a word. False when the run is refused.
    bool PassOverTheOutput(std::vector<Input>& inputs, const std::string& outputName) {
        const std::optional<FileIdentity> output =
            command_.output ? RegularFileAt(*command_.output) : RegularFileOnStandardOutput();
        if (!output) return true;
        const auto isOutput = [&output](const Input& input) {
            switch (input.kind) {
                case Input::Kind::File:
                    return RegularFileAt(input.path) == output;
                case Input::Kind::StandardInput:
                    return RegularFileOnStandardInput() == output;
                case Input::Kind::Unreadable:
                    break;
            }
            return false;
        };
        if (command_.output) {
            for (const Input& input : inputs) {
                if (input.foundInFolder || !isOutput(input)) continue;
                Say(Fill(Tr("{1} is the output {2} itself; nothing was read or written"), {NameOf(input), outputName}));
                return false;
            }
        }
        std::erase_if(inputs, [&](const Input& input) {
            if (!isOutput(input)) return false;
            if (!input.foundInFolder) Unreadable(input, std::string(Tr("input file is also the output")));
            return true;
        });
        return true;
    }

    void Unreadable(const Input& input, const std::string& reason) {
        // Without -r a folder is an input like any file, and the system's "Is a
        // directory" alone would not tell the user what to do.
        const bool folder = input.kind == Input::Kind::File && !command_.recursive && IsFolder(input.path);
        Say(Fill(Tr("cannot read {1}: {2}"),
                 {NameOf(input),
                  folder ? std::string(Tr("it is a folder; use -r to read folders")) : InUsersLanguage(reason)}));
        anyFailed_ = true;
    }

    static std::string CannotWrite(const std::string& name, const std::string& reason) {
        return reason.empty() ? Fill(Tr("cannot write {1}"), {name})
                              : Fill(Tr("cannot write {1}: {2}"), {name, reason});
    }

    int Fail(const std::string& line) {
        Say(line);
        return kFileFailure;
    }

    void Say(const std::string& line) {
        if (progress_) progress_->Erase();
        messages_ << "morvane-extract: " << line << "\n";
    }

    const ExtractCommand& command_;
    std::ostream& messages_;
    ProgressLine* progress_;
    bool anyFailed_ = false;
};

}  // namespace

int RunExtractCommand(const ExtractCommand& command, std::ostream& messages, ProgressLine* progress) {
    return CommandRun(command, messages, progress).Run();
}

}  // namespace morvane
