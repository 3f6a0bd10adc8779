// The container readers (archives, office documents, MIME) on any bytes: no crash, no
// hang, no leak, and every part they hand over can be read to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/byte_sources.h"
#include "documents/document_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvane;
    MemorySource file(std::string(reinterpret_cast<const char*>(data), size));
    char buffer[4096];
    (void)ReadDocument(file, [&buffer](ByteSource& part, const std::string&) {
        while (part.Read(buffer, sizeof buffer).count != 0) {
        }
        return true;
    });
    return 0;
}
