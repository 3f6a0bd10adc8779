/*
 * Runs the inputs one after another through ExtractInputNumbers into a single NumberListSink,
 * keeping byte and file counts for the progress hook and building the JobOutcome as it goes. Each
 * input is announced, opened by the open hook or as the command line opens it, extracted with a
 * progress callback that adds its bytes to those of earlier inputs, and then ended in the list. An
 * unreadable input is recorded and the run goes on. A write or search failure, or a refusal by the
 * progress hook, ends the run.
 */
#include "app/input_run.h"

#include "app/input_numbers.h"

#include "regex/regex_object.h"

namespace morvane {

namespace {

// The source is handed over even when opening fails, so the caller judges by the status and by
// whether a source was set.
FileStatus OpenAsCommandLine(const Input& input, std::unique_ptr<ByteSource>& source) {
    auto file = std::make_unique<InputFile>();
    FileStatus status = input.kind == Input::Kind::StandardInput ? file->OpenStandardInput()
                        : input.foundInFolder                    ? file->OpenRegularFile(input.path)
                                                                 : file->Open(input.path);
    source = std::move(file);
    return status;
}

class InputRun {
public:
    InputRun(const std::vector<Input>& inputs, ByteSink& output, NumberListSink::Repeats repeats,
             const ExtractionOptions& options, const InputRunHooks& hooks)
        : inputs_(inputs), list_(output, repeats), options_(options), hooks_(hooks) {
        counts_.filesTotal = inputs.size();
        // Only inputs not already Unreadable count, and one readable input of unknown size, such
        // as a pipe, makes the whole total unknown: sizes 100 and 200 give 300, and adding a pipe
        // gives none.
        counts_.bytesTotal = 0;
        for (const Input& input : inputs) {
            if (input.kind == Input::Kind::Unreadable) continue;
            if (!input.size) {
                counts_.bytesTotal.reset();
                break;
            }
            *counts_.bytesTotal += *input.size;
        }
    }

    JobOutcome Run() {
        // One search object for the whole run, alive whichever way it ends.
        RegexObject regex = RegexObject::Create();
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            if (hooks_.progress && !hooks_.progress(counts_)) {
                result_.kind = JobOutcome::Kind::GivenUp;
                break;
            }
            if (!ExtractOne(regex, inputs_[i])) {
                if (result_.kind == JobOutcome::Kind::SearchFailed) result_.failedInput = i;
                break;
            }
            ++counts_.filesDone;
        }
        regex.Destroy();
        // Asked once more after the last input so the hook sees the finished counts; a refusal
        // even then gives the run up.
        if (result_.kind == JobOutcome::Kind::Done && hooks_.progress && !hooks_.progress(counts_))
            result_.kind = JobOutcome::Kind::GivenUp;
        result_.numbersWritten = list_.numbersWritten();
        // With no input read, whether there were none or all failed, the outcome is CannotRead,
        // carrying the first failure's reason if there is one.
        if (result_.kind == JobOutcome::Kind::Done && result_.inputsRead == 0) {
            result_.kind = JobOutcome::Kind::CannotRead;
            if (!result_.failures.empty()) result_.reason = result_.failures.front().reason;
        }
        return result_;
    }

private:
    // False when the run ends here.
    bool ExtractOne(RegexObject& regex, const Input& input) {
        if (hooks_.starting) hooks_.starting(input, counts_);
        if (input.kind == Input::Kind::Unreadable) return Unreadable(input, input.reason);
        std::unique_ptr<ByteSource> file;
        const FileStatus opened = hooks_.open ? hooks_.open(input, file) : OpenAsCommandLine(input, file);
        if (!opened || !file) return Unreadable(input, opened.reason());

        const std::uint64_t bytesBefore = counts_.bytesRead;
        ExtractionOptions options = options_;
        options.progress = nullptr;
        if (hooks_.progress) {
            // Block progress is the bytes of earlier inputs plus this input's: 300 before and 50
            // done gives 350.
            options.progress = [this, bytesBefore](std::uint64_t done, std::uint64_t) {
                counts_.bytesRead = bytesBefore + done;
                return hooks_.progress(counts_);
            };
        }
        const ExtractionResult extracted = ExtractInputNumbers(regex, *file, list_, options);
        // Set to the full size after extraction, so the next input starts from the right base even
        // when this one stopped early; an unknown size leaves the last reported count.
        if (input.size) counts_.bytesRead = bytesBefore + *input.size;
        // Also after a failed read: the numbers read before it stay, each on its own line.
        if (FileStatus status = list_.EndInput(); !status) return WriteFailed(status.reason());
        switch (extracted.outcome) {
            case ExtractionResult::Outcome::Done:
                ++result_.inputsRead;
                return true;
            case ExtractionResult::Outcome::Cancelled:
                result_.kind = JobOutcome::Kind::GivenUp;
                return false;
            case ExtractionResult::Outcome::ReadFailed:
                return Unreadable(input, extracted.reason);
            case ExtractionResult::Outcome::WriteFailed:
                return WriteFailed(extracted.reason);
            case ExtractionResult::Outcome::SearchFailed:
                result_.kind = JobOutcome::Kind::SearchFailed;
                return false;
        }
        return true;
    }

    // Returns true, so an unreadable input never ends the run; failures keep the inputs' order.
    bool Unreadable(const Input& input, const std::string& reason) {
        result_.failures.push_back({input.path, reason});
        if (hooks_.unreadable) hooks_.unreadable(input, reason);
        return true;
    }

    bool WriteFailed(const std::string& reason) {
        result_.kind = JobOutcome::Kind::CannotWrite;
        result_.reason = reason;
        return false;
    }

    // Held by reference: the caller's inputs, options and hooks must outlive Run, which RunInputs
    // ensures by running it within its own call.
    const std::vector<Input>& inputs_;
    NumberListSink list_;
    const ExtractionOptions& options_;
    const InputRunHooks& hooks_;
    RunProgress counts_;
    JobOutcome result_;
};

}  // namespace

JobOutcome RunInputs(const std::vector<Input>& inputs, ByteSink& output, NumberListSink::Repeats repeats,
                     const ExtractionOptions& options, const InputRunHooks& hooks) {
    return InputRun(inputs, output, repeats, options, hooks).Run();
}

}  // namespace morvane
