/*
 * Turns the command line's arguments into an ordered list of inputs. A "-" becomes the standard
 * input; a folder under the recursive option is walked depth first, each folder's entries in name
 * order; anything else becomes one file input, whatever it turns out to be. In a walk only regular
 * files that pass the globs and are not temporary files are kept, links to files count as files,
 * and an entry or folder that cannot be examined becomes an Unreadable input without ending the
 * walk.
 */
#include "cli/input_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "io/temporary_file_names.h"

namespace morvane {

namespace fs = std::filesystem;

namespace {

// The bytes go in as char8_t so the path takes them as UTF-8, not as the native narrow encoding.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

class InputLister {
public:
    InputLister(const InputListOptions& options, std::vector<Input>& inputs) : options_(options), inputs_(inputs) {}

    void AddArgument(const std::string& argument) {
        if (argument == "-") {
            inputs_.push_back({Input::Kind::StandardInput, argument, std::nullopt, {}});
            return;
        }
        // A status error is not checked: a missing path is not a folder, so it is added as a file
        // with no size.
        const fs::path path = PathOf(argument);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        // Without the recursive option a folder is added as a file input too.
        if (options_.recursive && fs::is_directory(status)) {
            Walk(path);
        } else {
            AddFile(path, status);
        }
    }

private:
    struct Entry {
        std::string name;
        fs::path path;
        fs::file_status status;
    };

    // The size is set only for a regular file whose size could be read; arguments the user named
    // default to foundInFolder false.
    void AddFile(const fs::path& path, const fs::file_status& status, bool foundInFolder = false) {
        std::optional<std::uint64_t> size;
        std::error_code error;
        if (fs::is_regular_file(status)) {
            const std::uintmax_t bytes = fs::file_size(path, error);
            if (!error) size = bytes;
        }
        inputs_.push_back({Input::Kind::File, Utf8Of(path), size, {}, foundInFolder});
    }

    void Walk(const fs::path& folder) {
        std::vector<Entry> entries;
        std::error_code error;
        // The loop stops at the first listing error, keeping the entries gathered so far.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code statusError;
            // The link itself is examined first; status then follows it, so a link to a folder is
            // never walked.
            fs::file_status status = it->symlink_status(statusError);
            // A link to a file counts as the file; a link to a folder, or to nothing, is passed over.
            if (!statusError && fs::is_symlink(status)) {
                status = it->status(statusError);
                if (statusError || !fs::is_regular_file(status)) continue;
            }
            // Only an error from examining the entry itself reaches here; a link whose target
            // fails was skipped above.
            if (statusError) {
                // Such entries go into the list during listing, so they come ahead of the folder's
                // sorted entries.
                inputs_.push_back({Input::Kind::Unreadable, Utf8Of(it->path()), std::nullopt, statusError.message()});
                continue;
            }
            // Only the file name is kept for sorting and glob matching; the full path is kept for
            // opening.
            entries.push_back({Utf8Of(it->path().filename()), it->path(), status});
        }
        // A folder that fails part way still gives what was listed before.
        if (error) inputs_.push_back({Input::Kind::Unreadable, Utf8Of(folder), std::nullopt, error.message()});
        // Names compare byte by byte in UTF-8, so "B" comes before "a", and subfolders are walked
        // in this same order, among the files.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        for (const Entry& entry : entries) {
            if (fs::is_directory(entry.status)) {
                Walk(entry.path);
            } else if (fs::is_regular_file(entry.status) && Wanted(entry.name) && !IsTemporaryFileName(entry.name)) {
                AddFile(entry.path, entry.status, true);
            }
        }
    }

    // No globs means every name is wanted; otherwise one matching glob is enough.
    bool Wanted(const std::string& name) const {
        return options_.globs.empty() || std::any_of(options_.globs.begin(), options_.globs.end(),
                                                     [&name](const GlobPattern& glob) { return glob.Matches(name); });
    }

    const InputListOptions& options_;
    std::vector<Input>& inputs_;
};

}  // namespace

std::vector<Input> ListInputs(const std::vector<std::string>& arguments, const InputListOptions& options) {
    std::vector<Input> inputs;
    InputLister lister(options, inputs);
    // With no arguments the standard input is the only input.
    if (arguments.empty()) lister.AddArgument("-");
    for (const std::string& argument : arguments) lister.AddArgument(argument);
    return inputs;
}

}  // namespace morvane
