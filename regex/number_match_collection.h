#pragma once
// The collection the number scanner builds: it owns the numbers it hands out.

#include <cstdint>
#include <string_view>

#include "regex/found_numbers.h"
#include "regex/regex_object.h"

namespace morvane {

template <typename Offset>
class NumberMatchCollection final : public MatchCollection {
public:
    NumberMatchCollection() = default;

    std::int32_t Count() const override;
    std::string_view Text(std::int32_t match) const override;
    std::int32_t SubMatchCount(std::int32_t match) const override;
    std::string_view SubMatchText(std::int32_t match, std::int32_t subMatch) const override;

    // For the search that made it, and only while nothing else holds it, so that no
    // one sees it change: its numbers, to be replaced.
    FoundNumbers<Offset>& Refill() { return found_; }

private:
    FoundNumbers<Offset> found_;
};

extern template class NumberMatchCollection<std::uint32_t>;
extern template class NumberMatchCollection<std::uint64_t>;

}  // namespace morvane
