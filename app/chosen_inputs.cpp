/*
 * Turns the user's choice of files and folders into the list an extraction reads, and sums that
 * choice up for the path box. DocumentPatterns reduces the open dialog's Filter to lower-case name
 * patterns, and ListChosenInputs walks folders with them. FileCount, ChoiceSummary and
 * ChoiceToolTip then read that listing, counting only its entries of kind File.
 */
#include "app/chosen_inputs.h"

#include <algorithm>

#include "app/common_dialog.h"
#include "app/paths.h"
#include "io/folder_listing.h"

namespace morvane {

namespace {

// A tooltip taller than the screen shows nothing useful.
constexpr std::size_t kToolTipLines = 40;

// Only A to Z change, so the bytes of a UTF-8 character outside ASCII pass through untouched.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsFolder(const Text& path) {
    const std::optional<FileFacts> facts = LookAt(path);
    return facts && facts->type == FileFacts::Type::Folder;
}

std::string Count(std::size_t n) { return std::to_string(n) + " 个文件"; }

}  // namespace

std::vector<std::string> DocumentPatterns(const std::string& filter) {
    std::vector<std::string> patterns;
    for (const FileType& type : CommonDialog::ParseFilter(filter)) {
        std::vector<std::string> own;
        bool everyFile = false;
        // Splits at each ';' and removes blanks, so "*.txt; *.DOCX" gives "*.txt" and "*.docx". A
        // trailing ';' leaves an empty piece, which is dropped. When no ';' is left, end becomes
        // the length, start moves past it and the loop stops.
        for (std::size_t start = 0; start <= type.pattern.size();) {
            const std::size_t end = std::min(type.pattern.find(';', start), type.pattern.size());
            std::string pattern = type.pattern.substr(start, end - start);
            std::erase(pattern, ' ');
            if (pattern == "*.*" || pattern == "*") everyFile = true;
            if (!pattern.empty()) own.push_back(LowerAscii(pattern));
            start = end + 1;
        }
        // A type that offers every file is skipped with all of its patterns. A pattern that two
        // types share is kept once, at its first place.
        if (everyFile) continue;
        for (std::string& pattern : own)
            if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
                patterns.push_back(std::move(pattern));
    }
    return patterns;
}

std::vector<Input> ListChosenInputs(const std::vector<Text>& chosen, const std::vector<std::string>& patterns) {
    InputListOptions options;
    options.recursive = true;
    options.ignoreAsciiCase = true;
    for (const std::string& pattern : patterns) options.globs.emplace_back(pattern);
    // A folder whose patterns are none would be read whole: no patterns, no files.
    if (patterns.empty()) options.globs.emplace_back("");
    // Never standard input: a chosen "-" is a file of that name.
    std::vector<Text> arguments;
    arguments.reserve(chosen.size());
    for (const Text& path : chosen) arguments.push_back(path == "-" ? JoinPath(".", path) : path);
    if (arguments.empty()) return {};
    return ListInputs(arguments, options);
}

std::size_t FileCount(const std::vector<Input>& listed) {
    return static_cast<std::size_t>(
        std::count_if(listed.begin(), listed.end(), [](const Input& i) { return i.kind == Input::Kind::File; }));
}

Text ChoiceSummary(const std::vector<Text>& chosen, const std::vector<Input>& listed,
                   const std::function<bool(const Text&)>& fits) {
    if (chosen.empty()) return {};
    if (chosen.size() == 1) {
        if (!IsFolder(chosen.front())) return chosen.front();
        return chosen.front() + "（" + Count(FileCount(listed)) + "）";
    }
    std::vector<Text> names;
    for (const Input& input : listed)
        if (input.kind == Input::Kind::File) names.push_back(NameInFolder(input.path));
    Text head = Count(names.size());
    if (names.empty()) return head;
    // The most names that fit, cut only between names.
    for (std::size_t shown = names.size(); shown > 0; --shown) {
        Text text = head + "：";
        for (std::size_t i = 0; i < shown; ++i) text += (i ? "、" : "") + names[i];
        if (shown < names.size()) text += "……";
        if (fits(text)) return text;
    }
    return head;
}

Text ChoiceToolTip(const std::vector<Input>& listed) {
    Text tip;
    std::size_t lines = 0;
    const std::size_t files = FileCount(listed);
    for (const Input& input : listed) {
        if (input.kind != Input::Kind::File) continue;
        // The tip holds at most 40 paths. The 41st file ends it with "……" after the fortieth path
        // and a line giving the total. Exactly 40 files get no total line.
        if (lines == kToolTipLines) {
            tip += "……\n共 " + Count(files);
            return tip;
        }
        if (lines++) tip += "\n";
        tip += input.path;
    }
    return tip;
}

}  // namespace morvane
