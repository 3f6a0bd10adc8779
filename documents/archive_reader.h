#pragma once
// Archives (zip, 7z, tar, gzip, bzip2, xz and the tarballs they compress) through
// libarchive, streamed: a member is read block by block as it is decompressed, and
// never held whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "documents/content_kind.h"
#include "io/files.h"

struct archive;
struct archive_entry;

namespace morvane {

class DocumentWalk;

// Every member in archive order, each read by the walk's rules. A zip that is an
// office document is read as one. False when the walk must stop.
bool ReadArchive(ByteSource& source, ContentKind kind, DocumentWalk& walk);

// One pass over an archive. A zip or 7z source must seek (members are found from
// the directory at its end); a compressed stream or a tar is read straight through.
class Archive {
public:
    // `streaming`: a zip is read from its members' own headers, front to back, as
    // when its end (the directory) is missing.
    Archive(ByteSource& source, ContentKind kind, bool streaming = false);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    enum class Next { Member, End, Failed };
    // Moves past the current member's data to the next member.
    Next NextMember();
    const std::string& name() const { return name_; }
    bool isFile() const { return isFile_; }
    bool encrypted() const { return encrypted_; }
    std::optional<std::uint64_t> size() const { return size_; }
    // The current member's bytes, until the next NextMember. A member that turns out
    // damaged ends where the damage starts; memberFailure() then says why.
    ByteSource& member() { return member_; }
    const std::optional<std::string>& memberFailure() const { return memberFailure_; }
    // Why the last step failed, in English (documents/document_problems.h) or in the
    // system's words when the file itself could not be read.
    std::string Problem() const;

    // What libarchive's callbacks ask of the source.
    std::int64_t Supply(const void** buffer);
    std::int64_t SeekTo(std::int64_t offset, int whence);
    std::int64_t SkipAhead(std::int64_t request);

private:
    class MemberSource final : public ByteSource {
    public:
        explicit MemberSource(Archive& archive) : archive_(archive) {}
        ReadResult Read(char* buffer, std::size_t size) override;
        std::optional<std::uint64_t> Size() const override { return archive_.size_; }

    private:
        Archive& archive_;
    };

    ByteSource& source_;
    struct archive* archive_ = nullptr;
    std::string buffer_;
    std::uint64_t position_ = 0;
    bool seekable_ = false;
    bool opened_ = false;
    std::optional<std::string> sourceFailure_;
    std::string name_;
    bool isFile_ = false;
    bool encrypted_ = false;
    std::optional<std::uint64_t> size_;
    std::optional<std::string> memberFailure_;
    MemberSource member_{*this};
};

}  // namespace morvane
