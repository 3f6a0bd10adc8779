#include "app/extraction_job.h"

#include "extract/extraction.h"
#include "io/files.h"
#include "regex/regex_object.h"

namespace morvane {

// The output as the extraction sees it: every write passes through, and the commit
// happens only if the job has not been given up by then.
class CommitGate final : public ByteSink {
public:
    CommitGate(ByteSink& output, ExtractionJob& job) : output_(output), job_(job) {}
    FileStatus Write(std::string_view bytes) override { return output_.Write(bytes); }
    FileStatus Commit() override {
        if (!job_.BeginCommit()) return FileStatus::Failure("given up");
        return output_.Commit();
    }

private:
    ByteSink& output_;
    ExtractionJob& job_;
};

ExtractionJob::ExtractionJob(Text inputPath, Text outputPath, std::size_t blockSize)
    : inputPath_(std::move(inputPath)), outputPath_(std::move(outputPath)), blockSize_(blockSize) {}

void ExtractionJob::Run() {
    JobOutcome outcome = Execute();
    {
        std::lock_guard lock(mutex_);
        if (stage_ == Stage::GivenUp) outcome = {JobOutcome::Kind::GivenUp, {}};
        outcome_ = std::move(outcome);
    }
    finished_.store(true);
}

JobOutcome ExtractionJob::Execute() {
    // The input is opened first, so an unreadable one never leaves anything behind.
    if (FileStatus status = input_.Open(inputPath_); !status) return {JobOutcome::Kind::CannotRead, status.reason()};
    inputSize_.store(input_.Size().value_or(0));
    ReplacementFile output;
    if (FileStatus status = output.Open(outputPath_); !status) return {JobOutcome::Kind::CannotWrite, status.reason()};

    CommitGate gate(output, *this);
    ExtractionOptions options;
    options.blockSize = blockSize_;
    options.progress = [this](std::uint64_t done, std::uint64_t) {
        bytesRead_.store(done);
        std::lock_guard lock(mutex_);
        return stage_ != Stage::GivenUp;
    };
    // One search object per job, alive for the whole run whichever way it ends.
    RegexObject regex = RegexObject::Create();
    const ExtractionResult result = ExtractNumbers(regex, input_, gate, options);
    regex.Destroy();

    switch (result.outcome) {
        case ExtractionResult::Outcome::Done:
            return {JobOutcome::Kind::Done, {}};
        case ExtractionResult::Outcome::ReadFailed:
            return {JobOutcome::Kind::CannotRead, result.reason};
        case ExtractionResult::Outcome::WriteFailed:
            return {JobOutcome::Kind::CannotWrite, result.reason};
        case ExtractionResult::Outcome::SearchFailed:
            return {JobOutcome::Kind::SearchFailed, {}};
        case ExtractionResult::Outcome::Cancelled:
            break;
    }
    return {JobOutcome::Kind::GivenUp, {}};
}

bool ExtractionJob::BeginCommit() {
    std::lock_guard lock(mutex_);
    if (stage_ == Stage::GivenUp) return false;
    stage_ = Stage::Committing;
    return true;
}

bool ExtractionJob::GiveUp() {
    std::lock_guard lock(mutex_);
    if (stage_ == Stage::Committing) return false;
    stage_ = Stage::GivenUp;
    input_.Interrupt();
    return true;
}

bool ExtractionJob::Committing() const {
    std::lock_guard lock(mutex_);
    return stage_ == Stage::Committing;
}

JobOutcome ExtractionJob::Outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

}  // namespace morvane
