#include "regex/number_search.h"

#include <atomic>
#include <limits>

#include "regex/number_scanner.h"

namespace morvane {

namespace {

constexpr std::size_t kMaxMatches = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
// A collection larger than this is not kept for the next search: one search of a
// huge text must not leave its memory pinned for as long as the engine lives.
constexpr std::size_t kLargestKept = std::size_t{16} << 20;

template <typename Vector>
void Trim(Vector& items) {
    if (items.capacity() - items.size() > items.size() / 4) items.shrink_to_fit();
}

}  // namespace

std::shared_ptr<const MatchCollection> NumberSearch::Run(std::string_view subject, bool firstOnly) {
    if (subject.size() < std::numeric_limits<std::uint32_t>::max()) return Run(subject, firstOnly, narrow_);
    return Run(subject, firstOnly, wide_);
}

template <typename Offset>
std::shared_ptr<const MatchCollection> NumberSearch::Run(std::string_view subject, bool firstOnly,
                                                         std::shared_ptr<NumberMatchCollection<Offset>>& reusable) {
    if (reusable && reusable.use_count() == 1) {
        // Pairs with the release of the last other holder's reference: whatever it
        // read of the collection happened before the refill below.
        std::atomic_thread_fence(std::memory_order_acquire);
    } else {
        reusable = std::make_shared<NumberMatchCollection<Offset>>();
    }
    std::shared_ptr<NumberMatchCollection<Offset>> made = reusable;
    FoundNumbers<Offset>& found = made->Refill();
    found.startsAndLengths.clear();
    ScanNumbers(subject, firstOnly, found.startsAndLengths);
    if (found.Count() > kMaxMatches) {
        reusable.reset();
        return nullptr;
    }
    found.CopyFrom(subject);
    if (found.text.capacity() + found.startsAndLengths.capacity() * sizeof(Offset) > kLargestKept) {
        reusable.reset();
        // Nor is its spare room kept for as long as the caller keeps the collection.
        Trim(found.text);
        Trim(found.startsAndLengths);
    }
    return made;
}

}  // namespace morvane
