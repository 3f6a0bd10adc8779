#pragma once
// The extraction as a job shared by two threads: the job's own thread opens the
// output and each input in turn and runs the whole list into one output; the window's thread watches its progress, and
// may give it up at any moment, even while the input has nothing to hand out (a FIFO whose writer is silent or not
// there yet). A job given up ends at once, commits nothing, never takes another byte from its input, and removes its
// partial output.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/input_list.h"
#include "app/job_outcome.h"
#include "app/text.h"
#include "app/watched_job.h"
#include "extract/extraction.h"
#include "extract/number_list_sink.h"
#include "io/interruptible_input.h"

namespace morvane {

// Where a job is: the input it reads now, counted from 1, of how many.
struct JobPosition {
    Text path;
    std::size_t number = 0;
    std::size_t count = 0;
};

class ExtractionJob final : public WatchedJob {
public:
    // The block size is the command line's unless a test asks for another: the window's
    // job runs the same path at the same speed.
    ExtractionJob(std::vector<Input> inputs, Text outputPath, NumberListSink::Repeats repeats,
                  std::size_t blockSize = ExtractionOptions{}.blockSize);
    // One file, every number kept.
    ExtractionJob(Text inputPath, Text outputPath, std::size_t blockSize = ExtractionOptions{}.blockSize);

    // On the job's thread: the whole job, from opening the input to committing the output.
    void Run();

    // From any thread.
    bool Finished() const override { return finished_.load(); }
    std::uint64_t BytesRead() const override { return bytesRead_.load(); }
    // Of all inputs; 0 while that is unknown (a pipe, a FIFO, not opened yet).
    std::uint64_t InputSize() const override { return inputSize_.load(); }
    JobPosition Position() const;

    // Nothing is committed from now on, and the job ends at its next chance. False
    // when that is too late: the output is already being committed, so the job
    // ends as it would have anyway and its outcome stands.
    bool GiveUp() override;

    // The output is being committed (or has been): the job can no longer be given up.
    bool Committing() const override;

    // Once Finished().
    JobOutcome Outcome() const;

private:
    friend class CommitGate;
    // The job's last step: true when it may commit, after which it can't be given up.
    bool BeginCommit();
    JobOutcome Execute();
    FileStatus OpenInput(const Input& input, std::unique_ptr<ByteSource>& source);

    const std::vector<Input> inputs_;
    const Text outputPath_;
    const NumberListSink::Repeats repeats_;
    const std::size_t blockSize_;
    // Shared with GiveUp, which interrupts the read in progress.
    std::shared_ptr<InterruptibleInputFile> input_;
    JobPosition position_;

    std::atomic<bool> finished_{false};
    std::atomic<std::uint64_t> bytesRead_{0};
    std::atomic<std::uint64_t> inputSize_{0};

    mutable std::mutex mutex_;
    enum class Stage { Running, Committing, GivenUp } stage_ = Stage::Running;
    JobOutcome outcome_;
};

}  // namespace morvane
