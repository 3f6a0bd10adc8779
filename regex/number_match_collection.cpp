/*
 * Answers the MatchCollection reads from the FoundNumbers a number search filled. Each match is
 * one number and its own single sub-match, so sub-match 0 repeats the match text and any other
 * index gives the empty view.
 */
#include "regex/number_match_collection.h"

namespace morvane {

template <typename Offset>
std::int32_t NumberMatchCollection<Offset>::Count() const {
    return static_cast<std::int32_t>(found_.Count());
}

template <typename Offset>
std::string_view NumberMatchCollection<Offset>::Text(std::int32_t match) const {
    if (match < 0 || match >= Count()) return {};
    return found_.Number(static_cast<std::size_t>(match));
}

template <typename Offset>
std::int32_t NumberMatchCollection<Offset>::SubMatchCount(std::int32_t match) const {
    return match < 0 || match >= Count() ? 0 : 1;
}

template <typename Offset>
std::string_view NumberMatchCollection<Offset>::SubMatchText(std::int32_t match, std::int32_t subMatch) const {
    // An out-of-range match is caught by Text's own range check.
    return subMatch == 0 ? Text(match) : std::string_view();
}

// These pair with the header's extern declarations for both offset widths.
template class NumberMatchCollection<std::uint32_t>;
template class NumberMatchCollection<std::uint64_t>;

}  // namespace morvane
