#pragma once
// One run over several inputs into one list of numbers, for the command line and
// the window alike, so both write the same bytes: each input in turn, on its own so
// that a digit run never joins two inputs. An input that cannot be read is reported
// and passed over. The output is left uncommitted: its owner commits it when the
// run is Done.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input_list.h"
#include "app/job_outcome.h"
#include "extract/extraction.h"
#include "extract/number_list_sink.h"
#include "io/files.h"

namespace morvane {

struct RunProgress {
    std::uint64_t bytesRead = 0;
    std::optional<std::uint64_t> bytesTotal;  // unknown when an input is a pipe
    std::size_t filesDone = 0;
    std::size_t filesTotal = 0;
};

struct InputRunHooks {
    // Opens an input for reading. Unset: as the command line does (a file found in a
    // folder must still be a regular file; "-" is the standard input).
    std::function<FileStatus(const Input& input, std::unique_ptr<ByteSource>& source)> open;
    // Before each input is opened; `progress.filesDone` inputs are behind it.
    std::function<void(const Input& input, const RunProgress& progress)> starting;
    // After each block read and after each input. False gives the whole run up.
    std::function<bool(const RunProgress& progress)> progress;
    // An input that could not be read, in the system's words; the run goes on.
    std::function<void(const Input& input, const std::string& reason)> unreadable;
};

// `options` gives the block size and threads; its progress is the run's own. Done,
// CannotRead, CannotWrite, SearchFailed or GivenUp (when `hooks.progress` said so).
JobOutcome RunInputs(const std::vector<Input>& inputs, ByteSink& output, NumberListSink::Repeats repeats,
                     const ExtractionOptions& options, const InputRunHooks& hooks);

}  // namespace morvane
