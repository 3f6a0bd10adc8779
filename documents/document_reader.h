#pragma once
// A file as the text a person sees in it. Office documents, saved web pages and
// mail, and archives hide their text behind compression, markup and encodings: a
// search over their bytes finds markup's ids and misses what was compressed. Here a
// file becomes a sequence of text parts (a plain file is one part, its own bytes),
// each handed over as a byte source of its own, so that no part's last digits run
// into the next part's first. Nothing here knows what is searched for.

#include <functional>
#include <string>

#include "io/files.h"

namespace morvane {

// Takes one text part; reads it as far as it likes. `inside` names the member it
// comes from, as DocumentResult::inside does. False stops the whole file at once
// (the search was cancelled, or its output failed).
using TextPartHandler = std::function<bool(ByteSource& part, const std::string& inside)>;

struct [[nodiscard]] DocumentResult {
    bool stopped = false;  // the handler said to stop
    // Empty when everything in the file was read. Otherwise why a part was not, in
    // English (documents/document_problems.h lists them); the parts that could be
    // read have been handed over.
    std::string problem;
    // The member of an archive or document the problem or the stop concerns, as
    // "outer.zip/inner.docx"; empty for the file itself.
    std::string inside;
};

// Hands `eachPart` the text parts of `file` in the order a person reads them. What
// the file is, is decided by its first bytes, never by its name: a plain text file
// is one part holding exactly its bytes.
DocumentResult ReadDocument(ByteSource& file, const TextPartHandler& eachPart);

}  // namespace morvane
