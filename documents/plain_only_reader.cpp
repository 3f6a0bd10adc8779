/*
 * Hands the whole file to the handler as one unnamed part; false from it means stopped.
 */
#include "documents/document_reader.h"

namespace morvane {

DocumentResult ReadDocument(ByteSource& file, const TextPartHandler& eachPart) {
    DocumentResult result;
    result.stopped = !eachPart(file, std::string());
    return result;
}

}  // namespace morvane
