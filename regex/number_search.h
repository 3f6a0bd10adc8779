#pragma once
// The number pattern's whole search: the scanner's finds, handed out as a collection
// that owns them. Once nothing holds a collection any more, the next search refills
// it, so a search per block of a long input keeps to the same memory instead of
// having fresh pages mapped, cleared and given back for every block.

#include <cstdint>
#include <memory>
#include <string_view>

#include "regex/number_match_collection.h"

namespace morvane {

class NumberSearch {
public:
    // The empty pointer when there are more matches than a collection can count.
    std::shared_ptr<const MatchCollection> Run(std::string_view subject, bool firstOnly);

private:
    template <typename Offset>
    static std::shared_ptr<const MatchCollection> Run(std::string_view subject, bool firstOnly,
                                                      std::shared_ptr<NumberMatchCollection<Offset>>& reusable);

    // The last collection made, for offsets of each width.
    std::shared_ptr<NumberMatchCollection<std::uint32_t>> narrow_;
    std::shared_ptr<NumberMatchCollection<std::uint64_t>> wide_;  // for subjects of 4 GiB and more
};

}  // namespace morvane
