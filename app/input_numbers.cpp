#include "app/input_numbers.h"

#include <algorithm>
#include <optional>

namespace morvane {

namespace {

// The file's bytes read so far, for progress: a document's parts are read in the
// order a person reads them, so the file may be read in a different order, and
// partly twice; the furthest point reached is what is shown.
class CountedSource final : public ByteSource {
public:
    explicit CountedSource(ByteSource& file) : file_(file) {}
    ReadResult Read(char* buffer, std::size_t size) override {
        ReadResult got = file_.Read(buffer, size);
        position_ += got.count;
        furthest_ = std::max(furthest_, position_);
        return got;
    }
    std::optional<std::uint64_t> Size() const override { return file_.Size(); }
    bool Seek(std::uint64_t offset) override {
        if (!file_.Seek(offset)) return false;
        position_ = offset;
        return true;
    }
    // Read this way only by the extraction's threads, and only in a plain file, whose
    // progress the extraction counts itself.
    bool ReadsAtOffsets() const override { return file_.ReadsAtOffsets(); }
    ReadResult ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        return file_.ReadAt(offset, buffer, size);
    }
    std::uint64_t furthest() const { return furthest_; }

private:
    ByteSource& file_;
    std::uint64_t position_ = 0;
    std::uint64_t furthest_ = 0;
};

}  // namespace

ExtractionResult ExtractInputNumbers(RegexObject& regex, ByteSource& file, NumberListSink& list,
                                     const ExtractionOptions& options) {
    CountedSource counted(file);
    ExtractionResult outcome;
    std::optional<ExtractionResult> failedRead;
    ExtractionOptions partOptions = options;
    if (options.progress) {
        const std::uint64_t total = file.Size().value_or(0);
        // `total` by value: the callback outlives this block.
        partOptions.progress = [&counted, &options, total](std::uint64_t, std::uint64_t) {
            const std::uint64_t done = total == 0 ? counted.furthest() : std::min(counted.furthest(), total);
            return options.progress(done, total);
        };
    }
    const DocumentResult document = ReadDocument(counted, [&](ByteSource& part, const std::string& inside) {
        // A plain file is its own one part, and its progress stays what it always was.
        const bool plainFile = inside.empty() && part.Size() == file.Size();
        ExtractionResult result = ExtractNumbers(regex, part, list, plainFile ? options : partOptions);
        // Also after a failed read: the numbers read before it stay, each on its own line.
        if (FileStatus status = list.EndInput(); !status && result.outcome != ExtractionResult::Outcome::WriteFailed) {
            result.outcome = ExtractionResult::Outcome::WriteFailed;
            result.reason = status.reason();
        }
        if (result.outcome == ExtractionResult::Outcome::ReadFailed) {
            // The rest of the file may still be read: a damaged member loses only itself.
            if (!failedRead) {
                if (!inside.empty()) result.reason = inside + ": " + result.reason;
                failedRead = std::move(result);
            }
            return true;
        }
        if (result.done()) return true;
        outcome = std::move(result);
        return false;
    });
    if (!outcome.done()) return outcome;
    if (failedRead) return std::move(*failedRead);
    if (!document.problem.empty()) {
        outcome.outcome = ExtractionResult::Outcome::ReadFailed;
        outcome.reason = document.inside.empty() ? document.problem : document.inside + ": " + document.problem;
    }
    return outcome;
}

}  // namespace morvane
