#pragma once
// The numbers of one input, whatever kind of file it is: each text part the file
// holds (documents/document_reader.h) is extracted in turn into the list and ended
// there, so that no part's digits run into the next part's.

#include "documents/document_reader.h"
#include "extract/extraction.h"
#include "extract/number_list_sink.h"
#include "io/files.h"
#include "regex/regex_object.h"

namespace morvane {

// Progress counts the bytes of `file` read, out of its size, not the text they make.
// A document that could not be read, or only partly (damaged, protected by a
// password, of a kind recognised but not read), is ReadFailed; its reason ends with
// one of documents/document_problems.h's texts, for a front end to translate, after
// "member: " when it concerns a member. The numbers of every part that could be read
// are in the list all the same.
ExtractionResult ExtractInputNumbers(RegexObject& regex, ByteSource& file, NumberListSink& list,
                                     const ExtractionOptions& options);

}  // namespace morvane
