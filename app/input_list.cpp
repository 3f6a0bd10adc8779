/*
 * ListInputs feeds each argument to an InputLister, which appends to the caller's vector in order.
 * "-" becomes the standard input, a folder is walked when recursive, and anything else is added as
 * a file with the size LookAt found, if any. A walk first records its unreadable entries and any
 * listing failure as Unreadable inputs, then takes the entries sorted by name, descending into
 * each subfolder where it falls.
 */
#include "app/input_list.h"

#include <algorithm>

#include "io/folder_listing.h"
#include "io/temporary_file_names.h"

namespace morvane {

namespace {

class InputLister {
public:
    InputLister(const InputListOptions& options, std::vector<Input>& inputs) : options_(options), inputs_(inputs) {}

    void AddArgument(const std::string& argument) {
        if (argument == "-") {
            inputs_.push_back({Input::Kind::StandardInput, argument, std::nullopt, {}});
            return;
        }
        // When the path cannot be looked at, facts is empty and the path is still added as a file,
        // with no size.
        const std::optional<FileFacts> facts = LookAt(argument);
        if (options_.recursive && facts && facts->type == FileFacts::Type::Folder) {
            Walk(argument);
        } else {
            AddFile(argument, facts ? facts->size : std::nullopt);
        }
    }

private:
    void AddFile(const std::string& path, std::optional<std::uint64_t> size, bool foundInFolder = false) {
        inputs_.push_back({Input::Kind::File, path, size, {}, foundInFolder});
    }

    static std::optional<std::uint64_t> SizeOf(const std::string& path) {
        const std::optional<FileFacts> facts = LookAt(path);
        return facts ? facts->size : std::nullopt;
    }

    void Walk(const std::string& folder) {
        FolderListing listing = ListFolder(folder);
        for (UnreadableEntry& entry : listing.unreadable) {
            inputs_.push_back({Input::Kind::Unreadable, std::move(entry.path), std::nullopt, std::move(entry.reason)});
        }
        // A folder that fails part way still gives what was listed before.
        if (!listing.status) {
            // The folder's own failure follows its unreadable entries and comes before the files
            // it did list.
            inputs_.push_back({Input::Kind::Unreadable, folder, std::nullopt, listing.status.reason()});
        }
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        for (const FolderEntry& entry : listing.entries) {
            if (entry.facts.type == FileFacts::Type::Folder) {
                Walk(entry.path);
            } else if (entry.facts.type == FileFacts::Type::RegularFile && Wanted(entry.name) &&
                       !IsTemporaryFileName(entry.name)) {
                // When the listing gave no size, the file is looked at once more for it.
                AddFile(entry.path, entry.facts.size ? entry.facts.size : SizeOf(entry.path), true);
            }
        }
    }

    // Taken by value, so lowering letters never touches the entry's name; only A to Z change, so
    // "A.TXT" becomes "a.txt" and matches *.txt, while non-ASCII bytes stay.
    bool Wanted(std::string name) const {
        if (options_.ignoreAsciiCase) {
            for (char& c : name)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return options_.globs.empty() || std::any_of(options_.globs.begin(), options_.globs.end(),
                                                     [&name](const GlobPattern& glob) { return glob.Matches(name); });
    }

    // Both are references: the lister must not outlive the options or the vector it fills.
    const InputListOptions& options_;
    std::vector<Input>& inputs_;
};

}  // namespace

std::vector<Input> ListInputs(const std::vector<std::string>& arguments, const InputListOptions& options) {
    std::vector<Input> inputs;
    InputLister lister(options, inputs);
    // With no arguments the list holds exactly one standard input.
    if (arguments.empty()) lister.AddArgument("-");
    for (const std::string& argument : arguments) lister.AddArgument(argument);
    return inputs;
}

}  // namespace morvane
