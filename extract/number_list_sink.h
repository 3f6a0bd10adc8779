#pragma once
// One list of numbers made from several inputs, each extracted in turn into this
// sink: the numbers pass through to the output (or only their first occurrences),
// are counted, and the output is committed once, by its owner, after the last input.

#include <cstdint>
#include <string>
#include <string_view>

#include "extract/unique_numbers.h"
#include "io/files.h"

namespace morvane {

class NumberListSink final : public ByteSink {
public:
    enum class Repeats { Keep, Drop };
    NumberListSink(ByteSink& output, Repeats repeats);

    // Takes lines of digits each ended by CR LF, as the extraction writes them; a
    // line may arrive in pieces.
    FileStatus Write(std::string_view bytes) override;
    // Ends one input, not the output (that stays uncommitted). An input whose read
    // failed may have stopped inside a number: its line is ended here, so that the
    // next input's first number cannot run into it.
    FileStatus Commit() override { return EndInput(); }
    FileStatus EndInput();

    std::uint64_t numbersWritten() const { return numbersWritten_; }

private:
    FileStatus PassThrough(std::string_view bytes);
    FileStatus DropRepeats(std::string_view bytes);
    FileStatus EndNumber();
    FileStatus PassOnKept();

    ByteSink& output_;
    const Repeats repeats_;
    std::uint64_t numbersWritten_ = 0;
    char lastByte_ = '\n';  // anything else: a number went out without its line end yet
    UniqueNumbers seen_;
    bool inNumber_ = false;  // a number's digits have come, its line end not yet
    std::string kept_;       // the new numbers of one Write, passed on together
    std::uint64_t keptCount_ = 0;
};

}  // namespace morvane
