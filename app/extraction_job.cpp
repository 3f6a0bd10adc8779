/*
 * Runs one extraction that the window polls while it works. Execute opens a replacement output,
 * runs the inputs through RunInputs and commits through CommitGate. A mutex guards stage,
 * position, outcome and the open input, so GiveUp and BeginCommit exclude each other: once
 * committing, the job can't be given up, and once given up it never commits. Byte counts and the
 * finished flag are stored as atomics outside the lock.
 */
#include "app/extraction_job.h"

#include "app/input_run.h"
#include "io/files.h"

namespace morvane {

// The output as the extraction sees it: every write passes through, and the commit
// happens only if the job has not been given up by then.
class CommitGate final : public ByteSink {
public:
    CommitGate(ByteSink& output, ExtractionJob& job) : output_(output), job_(job) {}
    FileStatus Write(std::string_view bytes) override { return output_.Write(bytes); }
    // The commit asks the job first. A refusal reads as a failure named "given up", which Execute
    // then tells apart from a write failure by checking the stage.
    FileStatus Commit() override {
        if (!job_.BeginCommit()) return FileStatus::Failure("given up");
        return output_.Commit();
    }

private:
    ByteSink& output_;
    ExtractionJob& job_;
};

namespace {

JobOutcome Ended(JobOutcome::Kind kind, std::string reason = {}) {
    JobOutcome outcome;
    outcome.kind = kind;
    outcome.reason = std::move(reason);
    return outcome;
}

std::vector<Input> OneFile(Text path) {
    Input input;
    input.path = std::move(path);
    return {std::move(input)};
}

}  // namespace

ExtractionJob::ExtractionJob(std::vector<Input> inputs, Text outputPath, NumberListSink::Repeats repeats,
                             std::size_t blockSize)
    : inputs_(std::move(inputs)), outputPath_(std::move(outputPath)), repeats_(repeats), blockSize_(blockSize) {
    std::uint64_t total = 0;
    // Sums the sizes of the inputs that can be read, so 100 and 250 bytes give 350. A readable
    // input of unknown size leaves the total unstored here.
    for (const Input& input : inputs_) {
        if (input.kind == Input::Kind::Unreadable) continue;
        if (!input.size) return;  // told once the inputs are open
        total += *input.size;
    }
    inputSize_.store(total);
}

ExtractionJob::ExtractionJob(Text inputPath, Text outputPath, std::size_t blockSize)
    : ExtractionJob(OneFile(std::move(inputPath)), std::move(outputPath), NumberListSink::Repeats::Keep, blockSize) {}

void ExtractionJob::Run() {
    JobOutcome outcome = Execute();
    {
        std::lock_guard lock(mutex_);
        // A give-up overrides whatever Execute reported, since an interrupted read may surface as
        // a failure. The input handle is dropped under the same lock, so a later GiveUp has
        // nothing left to interrupt.
        if (stage_ == Stage::GivenUp) outcome = Ended(JobOutcome::Kind::GivenUp);
        outcome_ = std::move(outcome);
        input_.reset();
    }
    // Set only after the outcome is stored, so whoever sees the job finished finds its outcome in
    // place.
    finished_.store(true);
}

FileStatus ExtractionJob::OpenInput(const Input& input, std::unique_ptr<ByteSource>& source) {
    // The file is registered under the lock before its blocking Open, so a GiveUp during the open
    // can already interrupt it. After a give-up, no new input is opened.
    auto file = std::make_shared<InterruptibleInputFile>();
    {
        std::lock_guard lock(mutex_);
        if (stage_ == Stage::GivenUp) return FileStatus::Failure("given up");
        input_ = file;
    }
    FileStatus status = file->Open(input.path);
    // One input whose size was not known beforehand tells it now.
    if (status && inputs_.size() == 1) inputSize_.store(file->Size().value_or(0));

    // The run owns what it reads; this job only keeps a way to interrupt it.
    class Shared final : public ByteSource {
    public:
        explicit Shared(std::shared_ptr<InterruptibleInputFile> file) : file_(std::move(file)) {}
        ReadResult Read(char* buffer, std::size_t size) override { return file_->Read(buffer, size); }
        std::optional<std::uint64_t> Size() const override { return file_->Size(); }
        bool Seek(std::uint64_t offset) override { return file_->Seek(offset); }
        bool ReadsAtOffsets() const override { return file_->ReadsAtOffsets(); }
        ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
            return file_->ReadAt(offset, buffer, size);
        }

    private:
        std::shared_ptr<InterruptibleInputFile> file_;
    };
    // The run gets a wrapper that shares ownership of the file, so the file lives as long as
    // either the run or this job's handle needs it.
    source = std::make_unique<Shared>(std::move(file));
    return status;
}

JobOutcome ExtractionJob::Execute() {
    ReplacementFile output;
    if (FileStatus status = output.Open(outputPath_); !status)
        return Ended(JobOutcome::Kind::CannotWrite, status.reason());
    CommitGate gate(output, *this);

    InputRunHooks hooks;
    hooks.open = [this](const Input& input, std::unique_ptr<ByteSource>& source) { return OpenInput(input, source); };
    hooks.starting = [this](const Input& input, const RunProgress& progress) {
        std::lock_guard lock(mutex_);
        position_ = {input.path, progress.filesDone + 1, progress.filesTotal};
    };
    hooks.progress = [this](const RunProgress& progress) {
        bytesRead_.store(progress.bytesRead);
        std::lock_guard lock(mutex_);
        // Returning false asks the run to stop once the job has been given up.
        return stage_ != Stage::GivenUp;
    };
    ExtractionOptions options;
    options.blockSize = blockSize_;
    JobOutcome outcome = RunInputs(inputs_, gate, repeats_, options, hooks);
    // A run that did not finish is reported as it is; Run turns it into a give-up when that was
    // the cause.
    if (outcome.kind != JobOutcome::Kind::Done) return outcome;
    if (FileStatus status = gate.Commit(); !status) {
        std::lock_guard lock(mutex_);
        if (stage_ == Stage::GivenUp)
            outcome.kind = JobOutcome::Kind::GivenUp;
        else {
            outcome.kind = JobOutcome::Kind::CannotWrite;
            outcome.reason = status.reason();
        }
    }
    return outcome;
}

JobPosition ExtractionJob::Position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

bool ExtractionJob::BeginCommit() {
    std::lock_guard lock(mutex_);
    if (stage_ == Stage::GivenUp) return false;
    stage_ = Stage::Committing;
    return true;
}

bool ExtractionJob::GiveUp() {
    std::lock_guard lock(mutex_);
    // A give-up comes too late once the commit has begun; the output is then saved whole.
    if (stage_ == Stage::Committing) return false;
    stage_ = Stage::GivenUp;
    if (input_) input_->Interrupt();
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
