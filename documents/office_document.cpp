/*
 * Turns zip-based office packages into text for a DocumentWalk. ReadOfficeDocument chooses the
 * format from the member names, then feeds each chosen member through XmlText with an XmlDialect
 * subclass that decides what each element contributes. Word-processing bodies with their headers,
 * footers and notes, and slides, use WordText. A workbook first has its relationships, sheet list,
 * shared strings and styles parsed in full, and then each sheet goes through SheetText, which
 * looks up those results. An OpenDocument content.xml uses OpenDocumentText. Parts whose text is
 * handed on go through HandPart, and a false answer from the walk stops all reading.
 */
#include "documents/office_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "documents/archive_reader.h"
#include "documents/document_problems.h"
#include "documents/document_walk.h"
#include "documents/xml_text.h"

namespace morvane {

namespace {

bool Has(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An empty string is not a number, so "12" passes while "" and "1a" fail.
bool IsNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls `use` with the member named `name`; a missing member is passed over.
// False when the walk must stop.
bool WithMember(ByteSource& zip, std::string_view name, DocumentWalk& walk,
                const std::function<bool(ByteSource&)>& use) {
    // Each call opens a new Archive on the zip and walks its members until the name matches, so
    // every part costs its own scan; only the first member of that name is used.
    Archive archive(zip, ContentKind::Zip);
    while (true) {
        const Archive::Next next = archive.NextMember();
        if (next == Archive::Next::End) return true;
        // A broken or encrypted archive is reported and passed over, returning true so the walk
        // goes on.
        if (next == Archive::Next::Failed) {
            walk.Problem(archive.Problem());
            return true;
        }
        if (archive.name() != name) continue;
        if (archive.encrypted()) {
            walk.Problem(problems::kEncrypted);
            return true;
        }
        return use(archive.member());
    }
}

// Reads a part whose text is kept, not handed on.
void ParsePart(ByteSource& zip, std::string_view name, DocumentWalk& walk, XmlDialect& dialect) {
    // The lambda returns true whatever happened. The dialect keeps what it collected, and the text
    // read is dropped.
    WithMember(zip, name, walk, [&](ByteSource& member) {
        XmlText text(member, dialect);
        if (FileStatus status = text.ReadToEnd(); !status) walk.Problem(status.reason());
        return true;
    });
}

// Unlike ParsePart, this passes the part's text to the walk, whose answer decides whether reading
// goes on; a status problem met while the walk read is reported afterwards.
bool HandPart(ByteSource& zip, std::string_view name, DocumentWalk& walk, XmlDialect& dialect) {
    return WithMember(zip, name, walk, [&](ByteSource& member) {
        XmlText text(member, dialect);
        const bool go = walk.Hand(text);
        if (!text.status()) walk.Problem(text.status().reason());
        return go;
    });
}

// ---------------------------------------------------------------- Word and slides

// Runs of one paragraph are joined: Word splits a paragraph wherever formatting or
// an edit changed, even inside a number. Paragraphs, tabs and line breaks are not.
class WordText final : public XmlDialect {
public:
    // Counters rather than flags, so nested elements of one name close correctly. A tab or break
    // inside Fallback adds nothing, because its text is skipped as well.
    void Start(std::string_view name, const char**, std::string& text) override {
        if (name == "t") ++inText_;
        if (name == "Fallback") ++inFallback_;  // the same text box again, for older readers
        if ((name == "tab" || name == "br" || name == "cr") && inFallback_ == 0) text += '\n';
    }
    void End(std::string_view name, std::string& text) override {
        if (name == "t" && inText_ > 0) --inText_;
        if (name == "Fallback" && inFallback_ > 0) --inFallback_;
        // Each paragraph ends in a newline, so runs "12" and "34" in one paragraph come out as
        // 1234 on one line.
        if (name == "p" && inFallback_ == 0) text += '\n';
    }
    void Characters(std::string_view data, std::string& text) override {
        if (inText_ > 0 && inFallback_ == 0) text += data;
    }

private:
    int inText_ = 0;
    int inFallback_ = 0;
};

// ---------------------------------------------------------------- workbooks

struct Relationship {
    // Attributes missing from a Relationship are kept as empty strings.
    std::string id, type, target;
};

class Relationships final : public XmlDialect {
public:
    void Start(std::string_view name, const char** attributes, std::string&) override {
        if (name != "Relationship") return;
        list.push_back({std::string(Attribute(attributes, "Id").value_or("")),
                        std::string(Attribute(attributes, "Type").value_or("")),
                        std::string(Attribute(attributes, "Target").value_or(""))});
    }
    void End(std::string_view, std::string&) override {}
    void Characters(std::string_view, std::string&) override {}
    std::vector<Relationship> list;
};

class Workbook final : public XmlDialect {
public:
    void Start(std::string_view name, const char** attributes, std::string&) override {
        // Sheet ids in the order listed, which is the order the sheets are read in.
        if (name == "sheet") sheetIds.emplace_back(Attribute(attributes, "id").value_or(""));
        if (name == "workbookPr") {
            const std::string_view value = Attribute(attributes, "date1904").value_or("");
            // Only 1 or true selects the 1904 date system; anything else, or no attribute, leaves
            // the 1900 one.
            from1904 = value == "1" || value == "true";
        }
    }
    void End(std::string_view, std::string&) override {}
    void Characters(std::string_view, std::string&) override {}
    std::vector<std::string> sheetIds;
    bool from1904 = false;
};

// The one part kept whole: cells name their strings by number, in any order.
class SharedStrings final : public XmlDialect {
public:
    void Start(std::string_view name, const char**, std::string&) override {
        // Every si pushes one string, even an empty one, so a string's position matches the index
        // that cells name.
        if (name == "si") current_.clear();
        if (name == "t") ++inText_;
        if (name == "rPh") ++inPhonetic_;  // a reading guide above the text, not the text
    }
    void End(std::string_view name, std::string&) override {
        if (name == "t" && inText_ > 0) --inText_;
        if (name == "rPh" && inPhonetic_ > 0) --inPhonetic_;
        if (name == "si") {
            strings.push_back(std::move(current_));
            current_.clear();
        }
    }
    void Characters(std::string_view data, std::string&) override {
        if (inText_ > 0 && inPhonetic_ == 0) current_ += data;
    }
    std::vector<std::string> strings;

private:
    std::string current_;
    int inText_ = 0;
    int inPhonetic_ = 0;
};

// Which cell formats show dates, by their index in cellXfs.
class Styles final : public XmlDialect {
public:
    // Custom codes are remembered by id, and an xf sees only codes met before it; otherwise it is
    // judged by its id alone.
    void Start(std::string_view name, const char** attributes, std::string&) override {
        if (name == "numFmt") {
            int id = 0;
            const std::string_view text = Attribute(attributes, "numFmtId").value_or("");
            // An unreadable numFmtId leaves id at 0.
            std::from_chars(text.data(), text.data() + text.size(), id);
            codes_[id] = std::string(Attribute(attributes, "formatCode").value_or(""));
        }
        if (name == "cellXfs") inCellFormats_ = true;
        // Only xf elements inside cellXfs count, and their order gives the index that a cell's s
        // attribute names.
        if (name == "xf" && inCellFormats_) {
            int id = 0;
            const std::string_view text = Attribute(attributes, "numFmtId").value_or("0");
            std::from_chars(text.data(), text.data() + text.size(), id);
            const auto code = codes_.find(id);
            dates.push_back(IsDateFormat(id, code == codes_.end() ? std::string_view() : code->second));
        }
    }
    void End(std::string_view name, std::string&) override {
        if (name == "cellXfs") inCellFormats_ = false;
    }
    void Characters(std::string_view, std::string&) override {}
    std::vector<bool> dates;

private:
    std::map<int, std::string> codes_;
    bool inCellFormats_ = false;
};

// Cell after cell, row after row, each cell on a line of its own: two cells side by
// side never make one number.
class SheetText final : public XmlDialect {
public:
    SheetText(const std::vector<std::string>& strings, const std::vector<bool>& dates, bool from1904)
        : strings_(strings), dates_(dates), from1904_(from1904) {}

    void Start(std::string_view name, const char** attributes, std::string&) override {
        if (name == "c") {
            // A cell without t is a number, and without s it uses style 0; an unparsable s also
            // leaves 0.
            type_ = std::string(Attribute(attributes, "t").value_or("n"));
            style_ = 0;
            const std::string_view style = Attribute(attributes, "s").value_or("0");
            std::from_chars(style.data(), style.data() + style.size(), style_);
            value_.clear();
            inline_.clear();
        }
        if (name == "v") inValue_ = true;
        if (name == "is") inInline_ = true;
        if (name == "t" && inInline_) inInlineText_ = true;
        if (name == "rPh") ++inPhonetic_;
    }
    void End(std::string_view name, std::string& text) override {
        if (name == "v") inValue_ = false;
        if (name == "is") inInline_ = false;
        if (name == "t") inInlineText_ = false;
        if (name == "rPh" && inPhonetic_ > 0) --inPhonetic_;
        // Each cell ends with a newline and each row adds another, so rows are separated by a
        // blank line.
        if (name == "c") {
            text += CellText();
            text += '\n';
        }
        if (name == "row") text += '\n';
    }
    void Characters(std::string_view data, std::string&) override {
        if (inValue_) value_ += data;
        if (inInlineText_ && inPhonetic_ == 0) inline_ += data;
    }

private:
    std::string CellText() const {
        // An index that fails to parse stays at strings_.size(), which gives an empty text, as
        // does any index past the end.
        if (type_ == "s") {
            std::size_t index = strings_.size();
            std::from_chars(value_.data(), value_.data() + value_.size(), index);
            return index < strings_.size() ? strings_[index] : std::string();
        }
        if (type_ == "inlineStr") return inline_;
        // Booleans are stored as 0 or 1; anything but 1 shows FALSE.
        if (type_ == "b") return value_ == "1" ? "TRUE" : "FALSE";
        // A number becomes a date only when its style's flag in dates_ is set; a style index past
        // the end of dates_ shows as a number.
        if (type_ == "n" || type_ == "d") {
            if (value_.empty()) return {};
            if (style_ < dates_.size() && dates_[style_]) return DateAsShown(value_, from1904_);
            return NumberAsShown(value_);
        }
        return value_;  // a formula's text, an error
    }

    // References to the workbook's shared strings and date flags, which must outlive this object.
    const std::vector<std::string>& strings_;
    const std::vector<bool>& dates_;
    const bool from1904_;
    std::string type_;
    std::size_t style_ = 0;
    std::string value_;
    std::string inline_;
    bool inValue_ = false;
    bool inInline_ = false;
    bool inInlineText_ = false;
    int inPhonetic_ = 0;
};

// An absolute target drops its leading slash, and each ../ removes the last folder of folder. With
// folder xl/, ../docProps/app.xml becomes docProps/app.xml, and worksheets/sheet1.xml becomes
// xl/worksheets/sheet1.xml.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::string path(folder);
    while (target.starts_with("../")) {
        target.remove_prefix(3);
        // The search starts before folder's trailing slash, so that slash itself is not found.
        const std::size_t slash = path.find_last_of('/', path.size() >= 2 ? path.size() - 2 : 0);
        path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return path + std::string(target);
}

// The first relationship whose type ends with typeEnd wins; if none does, the fallback name is
// used.
std::string TargetOfType(const std::vector<Relationship>& relationships, std::string_view typeEnd,
                         std::string_view fallback) {
    for (const Relationship& relationship : relationships) {
        if (relationship.type.ends_with(typeEnd)) return ResolveTarget("xl/", relationship.target);
    }
    return std::string(fallback);
}

// Relationships are read first because they name the shared strings, styles and sheets. All four
// kept parts are read before any sheet, since SheetText refers to their results, and a missing one
// only leaves its list empty.
bool ReadWorkbook(ByteSource& zip, DocumentWalk& walk) {
    Relationships relationships;
    ParsePart(zip, "xl/_rels/workbook.xml.rels", walk, relationships);
    Workbook workbook;
    ParsePart(zip, "xl/workbook.xml", walk, workbook);
    SharedStrings strings;
    ParsePart(zip, TargetOfType(relationships.list, "/sharedStrings", "xl/sharedStrings.xml"), walk, strings);
    Styles styles;
    ParsePart(zip, TargetOfType(relationships.list, "/styles", "xl/styles.xml"), walk, styles);
    for (const std::string& id : workbook.sheetIds) {
        const auto found = std::find_if(relationships.list.begin(), relationships.list.end(),
                                        [&id](const Relationship& r) { return r.id == id; });
        // A sheet whose id has no relationship is skipped.
        if (found == relationships.list.end()) continue;
        SheetText sheet(strings.strings, styles.dates, workbook.from1904);
        if (!HandPart(zip, ResolveTarget("xl/", found->target), walk, sheet)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- OpenDocument

// Paragraphs, headings and cells, each ended; a cell's text is what it shows, its
// stored value (office:value) is not read. Deleted text kept for tracked changes
// is not shown, so not read. Adjacent cells that show the same are stored once with
// a count, and are read as often as they show.
class OpenDocumentText final : public XmlDialect {
public:
    void Start(std::string_view name, const char** attributes, std::string& text) override {
        // Everything inside tracked-changes is skipped. The count comes before the check so the
        // element itself is counted, and nested ones end correctly.
        if (name == "tracked-changes") ++hidden_;
        if (hidden_ > 0) return;
        if (name == "table-cell" || name == "covered-table-cell") StartCell(attributes);
        if (name == "p" || name == "h") ++inParagraph_;
        // Each s element adds one space, whatever count it carries.
        if (name == "s") Emit(" ", text);
        if (name == "tab" || name == "line-break") Emit("\n", text);
    }
    void End(std::string_view name, std::string& text) override {
        if (name == "tracked-changes" && hidden_ > 0) {
            --hidden_;
            return;
        }
        if (hidden_ > 0) return;
        if ((name == "p" || name == "h") && inParagraph_ > 0) {
            --inParagraph_;
            Emit("\n", text);
        }
        if (name == "table-cell" || name == "covered-table-cell") EndCell(text);
        if (name == "table-row") text += '\n';
    }
    void Characters(std::string_view data, std::string& text) override {
        if (inParagraph_ > 0 && hidden_ == 0) Emit(data, text);
    }

private:
    // No sheet is wider than this; a larger count is not a real sheet's.
    static constexpr std::uint64_t kMostColumns = 16384;
    // What one cell's repeats may add at once, so that memory stays bounded: far more
    // than a sheet's repeated cells hold, whose texts are a number or a name.
    static constexpr std::size_t kMostRepeatedBytes = std::size_t{16} << 20;

    // An absent, unparsable or out-of-range count leaves repeats_ at 1. A count of 0 is raised to
    // 1, and anything above kMostColumns is lowered to it.
    void StartCell(const char** attributes) {
        repeats_ = 1;
        cell_.clear();
        const std::string_view count = Attribute(attributes, "number-columns-repeated").value_or("");
        std::from_chars(count.data(), count.data() + count.size(), repeats_);
        repeats_ = std::clamp<std::uint64_t>(repeats_, 1, kMostColumns);
    }
    // The first copy is already in text, and copies 2 up to repeats_ follow. For a cell showing 7
    // with a count of 3, text gets 7, the paragraph's newline and the cell's newline, and then
    // cell_ (7 and a newline) is appended twice more, each time with a newline.
    void EndCell(std::string& text) {
        text += '\n';
        // Empty cells repeat to the sheet's edge; only shown text is worth repeating.
        if (!cell_.empty()) {
            // Caps the number of copies so that together they add about kMostRepeatedBytes at
            // most; for a one-byte cell_ that is 8 Mi copies, more than the column clamp ever
            // allows.
            const std::uint64_t most = kMostRepeatedBytes / (cell_.size() + 1);
            for (std::uint64_t i = 1; i < repeats_ && i <= most; ++i) text.append(cell_).append(1, '\n');
        }
        repeats_ = 1;
        cell_.clear();
    }
    // Text is copied into cell_ only while a repeated cell is open, so ordinary cells cost no
    // extra memory.
    void Emit(std::string_view piece, std::string& text) {
        text += piece;
        if (repeats_ > 1) cell_ += piece;
    }

    int inParagraph_ = 0;
    int hidden_ = 0;
    std::uint64_t repeats_ = 1;
    std::string cell_;
};

// Picks members named folder, stem, optional digits, then .xml, and orders them by that number, an
// absent number counting as 0. So header.xml, header2.xml and header10.xml come in that order, not
// in name order, with ties broken by name.
std::vector<std::string> Matching(const std::vector<std::string>& names, std::string_view folder,
                                  std::string_view stem) {
    std::vector<std::pair<std::uint64_t, std::string>> found;
    for (const std::string& name : names) {
        if (!name.starts_with(folder) || !name.ends_with(".xml")) continue;
        std::string_view rest = std::string_view(name).substr(folder.size());
        if (!rest.starts_with(stem)) continue;
        // Removes the stem and the four characters of .xml, leaving only the digits.
        rest = rest.substr(stem.size(), rest.size() - stem.size() - 4);
        std::uint64_t number = 0;
        if (!rest.empty() && !IsNumber(rest)) continue;
        std::from_chars(rest.data(), rest.data() + rest.size(), number);
        found.emplace_back(number, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> sorted;
    sorted.reserve(found.size());
    for (auto& entry : found) sorted.push_back(std::move(entry.second));
    return sorted;
}

// ---------------------------------------------------------------- presentations

// The slides as the presentation lists them, which is the order they are shown in;
// a slide moved in PowerPoint keeps the file it was created in.
class Presentation final : public XmlDialect {
public:
    void Start(std::string_view name, const char** attributes, std::string&) override {
        if (name != "sldId") return;
        // The id attribute is matched by namespace URI, not by prefix.
        if (const auto id = Attribute(attributes, kRelationshipsNamespace, "id")) slideIds.emplace_back(*id);
    }
    void End(std::string_view, std::string&) override {}
    void Characters(std::string_view, std::string&) override {}
    std::vector<std::string> slideIds;

private:
    static constexpr std::string_view kRelationshipsNamespace =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
};

// Slides that are listed but absent from the archive are dropped.
std::vector<std::string> SlidesInOrder(ByteSource& zip, const std::vector<std::string>& names, DocumentWalk& walk) {
    Relationships relationships;
    ParsePart(zip, "ppt/_rels/presentation.xml.rels", walk, relationships);
    Presentation presentation;
    ParsePart(zip, "ppt/presentation.xml", walk, presentation);
    std::vector<std::string> slides;
    for (const std::string& id : presentation.slideIds) {
        const auto found = std::find_if(relationships.list.begin(), relationships.list.end(),
                                        [&id](const Relationship& r) { return r.id == id; });
        if (found == relationships.list.end()) continue;
        std::string slide = ResolveTarget("ppt/", found->target);
        if (Has(names, slide)) slides.push_back(std::move(slide));
    }
    // A presentation whose list is lost still has its slides, in the order they were made.
    return slides.empty() ? Matching(names, "ppt/slides/", "slide") : slides;
}

}  // namespace

// A [Content_Types].xml member, or a mimetype member together with content.xml, marks a package
// read here.
bool IsOfficeDocument(const std::vector<std::string>& names) {
    return Has(names, "[Content_Types].xml") || (Has(names, "mimetype") && Has(names, "content.xml"));
}

// Formats are tried in a fixed order by a member each needs: word processing, workbook,
// presentation, then OpenDocument. A package holding members of several is read as the first that
// matches, and an unknown package is reported without stopping the walk.
bool ReadOfficeDocument(ByteSource& zip, const std::vector<std::string>& names, DocumentWalk& walk) {
    if (Has(names, "word/document.xml")) {
        // The body first, then what is printed around it: headers, footers and notes.
        std::vector<std::string> parts{"word/document.xml"};
        for (std::string_view stem : {"header", "footer", "footnotes", "endnotes"}) {
            for (std::string& name : Matching(names, "word/", stem)) parts.push_back(std::move(name));
        }
        for (const std::string& part : parts) {
            // A fresh dialect for each part, so a counter left open by one part cannot hide text
            // in the next.
            WordText word;
            if (!HandPart(zip, part, walk, word)) return false;
        }
        return true;
    }
    if (Has(names, "xl/workbook.xml")) return ReadWorkbook(zip, walk);
    if (Has(names, "ppt/presentation.xml")) {
        for (const std::string& slide : SlidesInOrder(zip, names, walk)) {
            WordText text;
            if (!HandPart(zip, slide, walk, text)) return false;
        }
        return true;
    }
    if (Has(names, "content.xml") && Has(names, "mimetype")) {
        OpenDocumentText text;
        return HandPart(zip, "content.xml", walk, text);
    }
    walk.Problem(problems::kUnknownPackage);
    return true;
}

// Whole values below 1e15 in magnitude print without decimals; other values print with 15
// significant digits and no trailing zeros. So 3 stays 3, 2.50 becomes 2.5 and 1e20 becomes 1E+20,
// while text after a leading number is dropped. Text that does not start with a number, or that
// parses to infinity or NaN, comes back unchanged.
std::string NumberAsShown(std::string_view stored) {
    std::string text(stored);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value)) return text;
    char shown[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(shown, sizeof shown, "%.0f", value);
    } else {
        std::snprintf(shown, sizeof shown, "%.15G", value);
    }
    return shown;
}

std::string DateAsShown(std::string_view stored, bool from1904) {
    const std::string text(stored);
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Serials below zero or above the largest accepted here are shown as plain numbers instead.
    if (end == text.c_str() || !std::isfinite(value) || value < 0 || value > 2958466) return NumberAsShown(stored);
    // Day 60 of the 1900 system is 29 February 1900, a day that never was; the
    // days after it are one too many.
    std::int64_t days = static_cast<std::int64_t>(std::floor(value));
    // The day's fraction becomes whole seconds, and rounding can reach a full day. For example,
    // 0.99999999 gives 86399.999 seconds, which round to 86400 and become 00:00:00 of the next
    // day.
    std::int64_t seconds = std::llround((value - std::floor(value)) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    // Days from 1970-01-01.
    std::int64_t civil = from1904 ? days - 24107 : (days < 60 ? days - 25568 : days - 25569);
    // Howard Hinnant's civil_from_days.
    civil += 719468;
    // Integer division truncates toward zero, so a negative count is shifted first so that it
    // rounds down to the earlier era.
    const std::int64_t era = (civil >= 0 ? civil : civil - 146096) / 146097;
    const std::int64_t dayOfEra = civil - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Month indexes count from March, so indexes 10 and 11 are January and February, and those
    // months take the following year.
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char shown[160];
    // A whole day prints as a date alone; any leftover seconds add the time of day.
    if (seconds == 0) {
        std::snprintf(shown, sizeof shown, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day));
    } else {
        std::snprintf(shown, sizeof shown, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day),
                      static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60));
    }
    return shown;
}

// The listed built-in ids count as dates whatever code is given. Any other code is scanned for a
// date or time letter outside quotes and brackets, so yyyy-mm-dd is a date, while 0.00, "Day" 0
// and [Red]0 are not.
bool IsDateFormat(int id, std::string_view code) {
    // The built-in formats that show dates and times, Chinese ones (27 to 36, 50 to
    // 58) included.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58)) {
        return true;
    }
    if (code.empty()) return false;
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (bracket) {
            bracket = c != ']';
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '[')
            bracket = true;
        else if (c == '\\' || c == '_' || c == '*')
            ++i;  // the next character is shown as it is
        else if (std::string_view("yYmMdDhHsS").find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace morvane
