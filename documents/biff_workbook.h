#pragma once
// Excel 97 to 2003's workbook (the Workbook stream of an .xls, in the record format
// called BIFF8), read the way an .xlsx is: every sheet in the workbook's order, each
// a text part of its own, a line per cell, numbers as the cell shows them. Only the
// shared strings are kept; the sheets are read record by record.

#include "io/files.h"

namespace morvane {

class DocumentWalk;

// `workbook` must seek: sheets are found by their offsets. False when the walk must stop.
bool ReadBiffWorkbook(ByteSource& workbook, DocumentWalk& walk);

}  // namespace morvane
