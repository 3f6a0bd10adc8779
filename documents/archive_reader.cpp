/*
 * Reads archives through libarchive over a ByteSource. Archive gives libarchive read, seek and
 * skip callbacks that come back to Supply, SeekTo and SkipAhead, which keep their own count of the
 * source position. NextMember reads each header into name, type, size and encryption, and
 * MemberSource pulls the current member's decompressed bytes. ReadArchive first lists a zip to see
 * whether it is an office document, then makes a second pass over the same source that hands each
 * regular, non-empty member to the walk under that member's name.
 */
#include "documents/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "documents/document_problems.h"
#include "documents/document_walk.h"
#include "documents/office_document.h"

namespace morvane {

namespace {

constexpr std::size_t kReadSize = std::size_t{64} << 10;

// The self pointer is the Archive registered with archive_read_set_callback_data; each callback
// only forwards to it.
la_ssize_t ReadCallback(struct archive*, void* self, const void** buffer) {
    return static_cast<la_ssize_t>(static_cast<Archive*>(self)->Supply(buffer));
}

la_int64_t SeekCallback(struct archive*, void* self, la_int64_t offset, int whence) {
    return static_cast<Archive*>(self)->SeekTo(offset, whence);
}

la_int64_t SkipCallback(struct archive*, void* self, la_int64_t request) {
    return static_cast<Archive*>(self)->SkipAhead(request);
}

}  // namespace

Archive::Archive(ByteSource& source, ContentKind kind, bool streaming) : source_(source) {
    archive_ = archive_read_new();
    if (!archive_) return;
    switch (kind) {
        case ContentKind::Zip:
            // The seekable reader trusts the central directory, as zip tools do: a
            // member whose local header lies about its size is still found.
            if (streaming) {
                archive_read_support_format_zip_streamable(archive_);
            } else {
                archive_read_support_format_zip_seekable(archive_);
            }
            break;
        case ContentKind::SevenZip:
            archive_read_support_format_7zip(archive_);
            break;
        default:
            archive_read_support_filter_gzip(archive_);
            archive_read_support_filter_bzip2(archive_);
            archive_read_support_filter_xz(archive_);
            archive_read_support_format_tar(archive_);
            archive_read_support_format_gnutar(archive_);
            // A compressed file that is no tarball is one member: its content.
            if (kind != ContentKind::Tar) archive_read_support_format_raw(archive_);
            break;
    }
    // Seeking to 0 both tests whether the source can seek and rewinds it, which a second Archive
    // needs after the listing pass has read the source; a source that cannot seek gets no seek or
    // skip callback.
    seekable_ = source_.Seek(0);
    archive_read_set_read_callback(archive_, ReadCallback);
    if (seekable_) {
        archive_read_set_seek_callback(archive_, SeekCallback);
        archive_read_set_skip_callback(archive_, SkipCallback);
    }
    archive_read_set_callback_data(archive_, this);
    opened_ = archive_read_open1(archive_) == ARCHIVE_OK;
}

Archive::~Archive() {
    if (archive_) archive_read_free(archive_);
}

std::int64_t Archive::Supply(const void** buffer) {
    // The one buffer is reused, so the pointer handed to libarchive is good until the next call. A
    // read failure is kept for Problem, and -1 goes back to libarchive as an error.
    buffer_.resize(kReadSize);
    ReadResult got = source_.Read(buffer_.data(), buffer_.size());
    if (!got.status) {
        sourceFailure_ = got.status.reason();
        return -1;
    }
    position_ += got.count;
    *buffer = buffer_.data();
    return static_cast<std::int64_t>(got.count);
}

std::int64_t Archive::SeekTo(std::int64_t offset, int whence) {
    std::int64_t target = offset;
    if (whence == SEEK_CUR) target += static_cast<std::int64_t>(position_);
    // SEEK_END needs the source's size: offset -22 on a 1000-byte source gives 978.
    if (whence == SEEK_END) {
        const std::optional<std::uint64_t> size = source_.Size();
        if (!size) return ARCHIVE_FATAL;
        target += static_cast<std::int64_t>(*size);
    }
    if (target < 0 || !source_.Seek(static_cast<std::uint64_t>(target))) return ARCHIVE_FATAL;
    position_ = static_cast<std::uint64_t>(target);
    return target;
}

std::int64_t Archive::SkipAhead(std::int64_t request) {
    const std::optional<std::uint64_t> size = source_.Size();
    // The request is clamped to the source's size and the bytes actually skipped are returned: at
    // 100, with 500 asked of a 400-byte source, 300. The target < position_ test catches an
    // addition that wrapped.
    if (request <= 0 || !size) return 0;
    const std::uint64_t target = std::min<std::uint64_t>(position_ + static_cast<std::uint64_t>(request), *size);
    if (target < position_ || !source_.Seek(target)) return 0;
    const std::uint64_t skipped = target - position_;
    position_ = target;
    return static_cast<std::int64_t>(skipped);
}

Archive::Next Archive::NextMember() {
    if (!opened_) return Next::Failed;
    struct archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_, &entry);
    if (status == ARCHIVE_EOF) return Next::End;
    // Values below ARCHIVE_WARN are failures; a header read with only a warning is still taken.
    if (status < ARCHIVE_WARN || !entry) return Next::Failed;
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = utf8 ? utf8 : archive_entry_pathname(entry);
    name_ = raw ? raw : "";
    isFile_ = archive_entry_filetype(entry) == AE_IFREG;
    encrypted_ = archive_entry_is_data_encrypted(entry) != 0;
    // Cleared for each member, so a header without a size leaves size() empty and
    // MemberSource::Size reports it unknown.
    size_.reset();
    memberFailure_.reset();
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0) {
        size_ = static_cast<std::uint64_t>(archive_entry_size(entry));
    }
    return Next::Member;
}

ReadResult Archive::MemberSource::Read(char* buffer, std::size_t size) {
    ReadResult result;
    // archive_read_data may return less than asked, so it is called until the buffer is full or
    // the member ends; on an error, the bytes got so far are still returned and the reason is left
    // in memberFailure_.
    while (result.count < size) {
        const la_ssize_t got = archive_read_data(archive_.archive_, buffer + result.count, size - result.count);
        if (got < 0) {
            archive_.memberFailure_ = archive_.Problem();
            break;
        }
        if (got == 0) break;
        result.count += static_cast<std::size_t>(got);
    }
    return result;
}

std::string Archive::Problem() const {
    // A failure of the source itself comes first; otherwise libarchive's message is sorted by
    // substrings, which match both capitalisations, and anything else counts as damage.
    if (sourceFailure_) return *sourceFailure_;
    const char* said = archive_ ? archive_error_string(archive_) : nullptr;
    const std::string_view words = said ? said : "";
    if (words.find("nsupported") != std::string_view::npos) {
        return std::string(words.find("ncrypt") != std::string_view::npos ? problems::kEncrypted
                                                                          : problems::kUnsupportedCompression);
    }
    return std::string(problems::kDamaged);
}

bool ReadArchive(ByteSource& source, ContentKind kind, DocumentWalk& walk) {
    bool streaming = false;
    if (kind == ContentKind::Zip) {
        // A document is a zip whose members say what it is; its parts are read in the
        // order a person reads them, which is not the order they are stored in.
        std::vector<std::string> names;
        Archive listing(source, kind);
        Archive::Next next;
        while ((next = listing.NextMember()) == Archive::Next::Member) names.push_back(listing.name());
        // Only a listing that reached its end cleanly may count as an office document; a clean
        // listing of another zip falls through to the seekable reader again.
        if (next == Archive::Next::End && IsOfficeDocument(names)) return ReadOfficeDocument(source, names, walk);
        // Without its directory (a download cut short), a zip's members are still
        // found front to back; the damage is told once they are read.
        streaming = next == Archive::Next::Failed;
    }
    Archive archive(source, kind, streaming);
    while (true) {
        const Archive::Next next = archive.NextMember();
        if (next == Archive::Next::End) return true;
        if (next == Archive::Next::Failed) {
            walk.Problem(archive.Problem());
            return true;
        }
        // A member of unknown size compares unequal to 0 and is still read; directories, links and
        // files known to be empty are passed over.
        if (!archive.isFile() || archive.size() == std::uint64_t{0}) continue;
        // The Inside lasts for the rest of this iteration, so the encrypted report and a member
        // failure are both made while it is in place.
        DocumentWalk::Inside inside(walk, archive.name());
        if (archive.encrypted()) {
            walk.Problem(problems::kEncrypted);
            continue;
        }
        // False from the walk ends the whole run; a damaged member is reported after its readable
        // bytes, and the loop goes on to the next header.
        if (!walk.Read(archive.member())) return false;
        if (archive.memberFailure()) walk.Problem(*archive.memberFailure());
    }
}

}  // namespace morvane
