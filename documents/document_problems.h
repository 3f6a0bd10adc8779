#pragma once
// Why a document, or a part of one, was not read. The texts are English and are
// the keys of the command line's message catalogs; each is translated where it is
// shown, so it is marked here for xgettext and nothing more.

#include <string>
#include <string_view>

namespace morvane {

constexpr std::string_view Untranslated(std::string_view english) { return english; }

namespace problems {
inline constexpr std::string_view kDamaged = Untranslated("the file is damaged or incomplete");
inline constexpr std::string_view kEncrypted =
    Untranslated("the file is protected by a password; save it without the password and try again");
inline constexpr std::string_view kLegacyWord = Untranslated("save the .doc file as .docx before extracting");
inline constexpr std::string_view kLegacyExcel = Untranslated("save the .xls file as .xlsx before extracting");
inline constexpr std::string_view kLegacyOffice =
    Untranslated("an old Office file; save it as .docx, .xlsx or .pptx before extracting");
inline constexpr std::string_view kUnknownPackage = Untranslated("a kind of document that is not read");
inline constexpr std::string_view kTooLarge =
    Untranslated("a document inside an archive, or read from standard input, is larger than 64 MiB");
inline constexpr std::string_view kTooDeep = Untranslated("archives nested more than 8 deep");
inline constexpr std::string_view kEntities =
    Untranslated("the document's XML declares entities, which are refused as unsafe");
inline constexpr std::string_view kUnsupportedCompression = Untranslated("a compression method that is not supported");

inline constexpr std::string_view kAll[] = {
    kDamaged,        kEncrypted, kLegacyWord, kLegacyExcel, kLegacyOffice,
    kUnknownPackage, kTooLarge,  kTooDeep,    kEntities,    kUnsupportedCompression};
}  // namespace problems

// A document's reason ends with one of the problems above, after the member it
// concerns; `say` gives that problem in the words to show, the member stays. The
// system's own words pass as they are.
template <typename Say>
std::string SayProblem(const std::string& reason, Say say) {
    for (const std::string_view problem : problems::kAll) {
        if (reason.ends_with(problem))
            return reason.substr(0, reason.size() - problem.size()) + std::string(say(problem));
    }
    return reason;
}

}  // namespace morvane
