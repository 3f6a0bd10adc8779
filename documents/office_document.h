#pragma once
// Office Open XML (.docx, .xlsx, .pptx) and OpenDocument (.odt, .ods, .odp) files:
// zips of XML parts, of which only the text a person sees is handed on, in the order
// a person reads it. Markup, ids, styles and revision marks never are.

#include <string>
#include <string_view>
#include <vector>

#include "io/files.h"

namespace morvane {

class DocumentWalk;

// Whether a zip holding these members is an office document (or another package of
// the same kind, which is refused by name rather than read as markup).
bool IsOfficeDocument(const std::vector<std::string>& names);

// `zip` must seek. False when the walk must stop.
bool ReadOfficeDocument(ByteSource& zip, const std::vector<std::string>& names, DocumentWalk& walk);

// A number stored in a sheet as the text a person sees in the cell: an integer in
// full (1.2345678E7 is 12345678), other numbers with up to 15 significant digits.
std::string NumberAsShown(std::string_view stored);
// A date or time stored as a day count (the 1900 or 1904 system), as yyyy-mm-dd and
// hh:mm:ss: a join date is no number to find.
std::string DateAsShown(std::string_view stored, bool from1904);
// Whether a number format shows a date or time.
bool IsDateFormat(int id, std::string_view code);

}  // namespace morvane
