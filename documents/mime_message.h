#pragma once
// MIME web archives (.mht, .mhtml) and mail (.eml): every text part in order, plain
// or HTML, decoded from quoted-printable or base64; attachments that are documents or
// archives are read by the same rules as any file. Streamed line by line.

#include "io/files.h"

namespace morvane {

class DocumentWalk;

// False when the walk must stop.
bool ReadMimeMessage(ByteSource& source, DocumentWalk& walk);

}  // namespace morvane
