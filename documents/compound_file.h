#pragma once
// The OLE2 compound file: legacy Word (.doc), Excel (.xls) and PowerPoint (.ppt),
// and Office Open XML files protected by a password, which Office wraps in one. None
// is read; what it is decides what the user is told to do.

#include <string_view>

#include "io/files.h"

namespace morvane {

// The message for a compound file (documents/document_problems.h), judged by the
// names of the streams in its directory. Reads the file through once.
std::string_view WhyCompoundFileIsNotRead(ByteSource& file);

}  // namespace morvane
