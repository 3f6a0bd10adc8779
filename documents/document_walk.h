#pragma once
// The walk through one file and whatever it holds: every reader (archive, office
// document, MIME) hands what it finds back here, to be read by the same rules, so a
// .docx in a .zip in a mail is a document like any other.

#include <string>
#include <string_view>
#include <vector>

#include "documents/content_kind.h"
#include "documents/document_reader.h"
#include "io/files.h"

namespace morvane {

class DocumentWalk {
public:
    explicit DocumentWalk(const TextPartHandler& eachPart) : eachPart_(eachPart) {}

    // Reads a file or a member by its first bytes. With `textToo` false, plain text
    // is passed over: a mail's attachment of an unknown type is read only when it
    // is a container (a picture is no text). False when the walk must stop.
    bool Read(ByteSource& source, bool textToo = true);
    // Hands over one text part. False when the walk must stop.
    bool Hand(ByteSource& part);
    // Something that could not be read: the first one is what the user hears of.
    void Problem(std::string_view message);

    // While one lives, what is read is inside the member it names.
    class Inside {
    public:
        Inside(DocumentWalk& walk, std::string_view name);
        ~Inside();
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        DocumentWalk& walk_;
        std::size_t length_;
    };

    DocumentResult Result() &&;

private:
    bool ReadAs(ContentKind kind, ByteSource& source);

    const TextPartHandler& eachPart_;
    std::string path_;  // the members we are in, joined by '/'
    int depth_ = 0;
    DocumentResult result_;
};

// A member's name as it may be shown: control and direction-changing characters and
// bytes that are no UTF-8 become '?', so a hostile name cannot move a terminal's
// cursor or reverse the text after it.
std::string ShownName(std::string_view name);

}  // namespace morvane
