#pragma once
// How a job over the chosen inputs ended, the same for the window and the command
// line: each says it in its own words, from this one account.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/text.h"

namespace morvane {

struct InputFailure {
    Text path;
    std::string reason;  // the system's words
    friend bool operator==(const InputFailure&, const InputFailure&) = default;
};

struct JobOutcome {
    // CannotRead: no input at all could be read, so nothing may be committed: an
    // empty list in the output's place would look like inputs without numbers.
    enum class Kind { Done, CannotRead, CannotWrite, SearchFailed, GivenUp };
    Kind kind = Kind::Done;
    std::string reason;  // the system's words when a file could not be read or written
    // The inputs passed over because they could not be read, in order; the output
    // holds the numbers of the others.
    std::vector<InputFailure> failures;
    std::size_t inputsRead = 0;
    std::uint64_t numbersWritten = 0;
    std::size_t failedInput = 0;  // SearchFailed: the input that could not be searched, counted from 0
};

}  // namespace morvane
