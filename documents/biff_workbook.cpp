/*
 * Reads a binary Excel workbook stream (BIFF8) as text, one worksheet after another. Records
 * splits the stream into records through a buffer, ContinuedBody reads strings that run on into
 * CONTINUE records, and ReadGlobals gathers from the first substream the shared strings, each XF's
 * number format, the 1904 flag and the worksheets' offsets. ReadBiffWorkbook then seeks to each
 * worksheet and hands the walk a SheetText, which turns records into lines only as the walk reads
 * them. All of them move one shared Records, so each reads on from where the last one stopped.
 */
#include "documents/biff_workbook.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "documents/byte_sources.h"
#include "documents/document_problems.h"
#include "documents/document_walk.h"
#include "documents/office_document.h"

namespace morvane {

namespace {

// Record types matched against the first two bytes of each record header; any other type is passed
// over.
enum Record : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRichLabel = 0x00D6,
    kXf = 0x00E0,
    kSharedStrings = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};
// The BOF version this reader takes, and the BOF substream type of a worksheet; any other version
// is refused as legacy Excel.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kWorksheet = 0x0010;

// Little-endian, with no bounds check: callers keep at + 1 inside the view. Bytes 34 12 give
// 0x1234.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return U16(bytes, at) | std::uint32_t{U16(bytes, at + 2)} << 16;
}

// Eight little-endian bytes copied into a double, which takes the host's double to be IEEE 754.
double F64(std::string_view bytes, std::size_t at) {
    const std::uint64_t bits = U32(bytes, at) | std::uint64_t{U32(bytes, at + 4)} << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed into 30 bits: an integer or a double's high bits, either perhaps
// a hundredth of what is shown.
double Rk(std::uint32_t rk) {
    double value = 0;
    // With bit 1 set, the top 30 bits are a signed integer, kept negative by shifting an int32:
    // 0x192 gives 100, and 0x193, with bit 0 set as well, gives 1.
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise they are the top of a double whose low 34 bits are zero: 0x3FF00000 gives 1.0.
        const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A high surrogate followed by a low one makes one character (D83D DE00 gives U+1F600); any other
// surrogate becomes U+FFFD.
std::string Utf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(c, out);
    }
    return out;
}

// The workbook stream as records (type, length, body), read through a buffer: a
// sheet is mostly records of a dozen bytes.
class Records {
public:
    explicit Records(ByteSource& stream) : stream_(stream) {}

    // False at the stream's end and where it is damaged (status() then says so).
    bool Next() {
        // A put-back record is returned as it stands, since its type and body were not touched in
        // between.
        if (putBack_) {
            putBack_ = false;
            return true;
        }
        char header[4];
        const std::size_t got = Take(header, sizeof header);
        // No bytes, or a failed read, ends the records with status_ as it is; a header cut short
        // is damage.
        if (got == 0 || !status_) return false;
        if (got < sizeof header) return Damaged();
        type = U16(std::string_view(header, 4), 0);
        body.resize(U16(std::string_view(header, 4), 2));
        // A length past the stream's end.
        if (Take(body.data(), body.size()) < body.size()) return Damaged();
        return true;
    }
    // The record just read comes again from the next Next().
    void PutBack() { putBack_ = true; }

    // Drops the buffer and any put-back record, and counts positions from offset; a source that
    // cannot seek leaves the records damaged.
    bool Seek(std::uint64_t offset) {
        putBack_ = false;
        filled_ = taken_ = 0;
        bufferStart_ = offset;
        return stream_.Seek(offset) || Damaged();
    }
    // The stream offset just past the last byte taken, which after Next is the end of the record
    // just read.
    std::uint64_t position() const { return bufferStart_ + taken_; }
    bool Damaged() {
        if (status_) status_ = FileStatus::Failure(std::string(problems::kDamaged));
        return false;
    }
    const FileStatus& status() const { return status_; }

    std::uint16_t type = 0;
    std::string body;

private:
    std::size_t Take(char* into, std::size_t size) {
        std::size_t count = 0;
        while (count < size) {
            if (taken_ == filled_) {
                // The buffer's start moves past what it held, which keeps position() exact across
                // refills. A read error is kept in status_, but the bytes read before it are still
                // used; an empty refill ends the take short.
                bufferStart_ += filled_;
                filled_ = taken_ = 0;
                ReadResult got = ReadFully(stream_, buffer_.data(), buffer_.size());
                filled_ = got.count;
                if (!got.status) status_ = std::move(got.status);
                if (filled_ == 0) break;
            }
            const std::size_t n = std::min(size - count, filled_ - taken_);
            std::memcpy(into + count, buffer_.data() + taken_, n);
            taken_ += n;
            count += n;
        }
        return count;
    }

    ByteSource& stream_;
    std::string buffer_ = std::string(std::size_t{64} << 10, '\0');  // on the heap: documents nest
    std::size_t filled_ = 0;
    std::size_t taken_ = 0;
    std::uint64_t bufferStart_ = 0;
    bool putBack_ = false;
    FileStatus status_ = FileStatus::Success();
};

// A record's body read on into the CONTINUE records after it: long strings are cut
// into several records, and where characters go on in a new record, a new flag byte
// says whether they are one byte or two.
class ContinuedBody {
public:
    ContinuedBody(Records& records, std::size_t at) : records_(records), at_(at) {}

    bool Bytes(std::size_t count, std::string* into) {
        while (count > 0) {
            // At the end of a record's body, the next part must be a CONTINUE record; any other
            // record ends the read with false.
            if (at_ == records_.body.size() && !NextPart()) return false;
            const std::size_t n = std::min(count, records_.body.size() - at_);
            if (into) into->append(records_.body, at_, n);
            at_ += n;
            count -= n;
        }
        return true;
    }
    bool U8(unsigned& value) {
        std::string byte;
        if (!Bytes(1, &byte)) return false;
        value = static_cast<unsigned char>(byte[0]);
        return true;
    }
    bool U16(std::size_t& value) {
        std::string bytes;
        if (!Bytes(2, &bytes)) return false;
        // Qualified because this member hides the free U16, as U32 below hides its own.
        value = morvane::U16(bytes, 0);
        return true;
    }
    bool U32(std::uint64_t& value) {
        std::string bytes;
        if (!Bytes(4, &bytes)) return false;
        value = morvane::U32(bytes, 0);
        return true;
    }
    bool Characters(std::size_t count, bool wide, std::u16string& into) {
        while (count > 0) {
            // Each CONTINUE part that goes on with characters begins with a flag byte whose bit 0
            // sets one or two bytes per character, which may differ from the part before.
            if (at_ == records_.body.size()) {
                unsigned flags = 0;
                if (!NextPart() || !U8(flags)) return false;
                wide = (flags & 1) != 0;
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t n = std::min(count, (records_.body.size() - at_) / width);
            if (n == 0) return false;  // half a character before the record's end
            for (std::size_t i = 0; i < n; ++i, at_ += width) {
                into += wide ? static_cast<char16_t>(morvane::U16(records_.body, at_))
                             : static_cast<char16_t>(static_cast<unsigned char>(records_.body[at_]));
            }
            count -= n;
        }
        return true;
    }

    // A string with its header: a 16-bit length (8-bit where `shortLength`), flags,
    // then in the shared strings perhaps formatting runs and a phonetic guide, neither
    // of which is text a person reads in the cell.
    bool String(std::string& text, bool shortLength = false) {
        std::size_t length = 0;
        unsigned flags = 0;
        if (shortLength) {
            unsigned byte = 0;
            if (!U8(byte)) return false;
            length = byte;
        } else if (!U16(length)) {
            return false;
        }
        if (!U8(flags)) return false;
        std::size_t runs = 0;
        std::uint64_t phonetic = 0;
        // Flag 0x08 adds a 16-bit count of 4-byte formatting runs and 0x04 a 32-bit size of the
        // phonetic guide, both skipped after the characters: length 3, flags 0x09 and 2 runs read
        // 6 bytes of text, then skip 8.
        if ((flags & 0x08) && !U16(runs)) return false;
        if ((flags & 0x04) && !U32(phonetic)) return false;
        std::u16string units;
        if (!Characters(length, (flags & 1) != 0, units)) return false;
        if (!Skip(4 * std::uint64_t{runs}) || !Skip(phonetic)) return false;
        text = Utf8(units);
        return true;
    }

private:
    // Unlike Characters, skipped bytes cross into CONTINUE parts without a flag byte.
    bool Skip(std::uint64_t count) {
        while (count > 0) {
            if (at_ == records_.body.size() && !NextPart()) return false;
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, records_.body.size() - at_));
            at_ += n;
            count -= n;
        }
        return true;
    }
    bool NextPart() {
        if (!records_.Next()) return false;
        // A record that is no CONTINUE is put back, so whoever reads records next still sees it.
        if (records_.type != kContinue) {
            records_.PutBack();
            return false;
        }
        at_ = 0;
        return true;
    }

    Records& records_;
    std::size_t at_;
};

struct Globals {
    std::vector<std::string> strings;
    std::vector<std::uint16_t> cellFormats;  // by XF index, the number format's id
    // Pairs of format id and format code from FORMAT records, searched by id at the globals' EOF.
    std::vector<std::pair<int, std::string>> formats;
    std::vector<bool> dates;  // by XF index
    bool from1904 = false;
    std::vector<std::uint32_t> sheets;  // worksheets' offsets, in the workbook's order
};

// Excel's text for a cell error code; an unknown code gives an empty line.
std::string ErrorText(unsigned code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        default:
            return {};
    }
}

// One worksheet's cells as text, record after record, as far as its end: its EOF at
// the same depth (an embedded chart is a substream of BOF to EOF inside it), never
// past the next sheet's start.
class SheetText final : public ByteSource {
public:
    // `limit` is the offset where the next worksheet starts, or the stream's size for the last
    // one.
    SheetText(Records& records, const Globals& globals, std::uint64_t limit)
        : records_(records), globals_(globals), limit_(limit) {}

    ReadResult Read(char* buffer, std::size_t size) override {
        while (text_.size() - given_ < size && !ended_) Step();
        // Steps run until enough text is buffered or the sheet has ended, so fewer than size
        // bytes, and at last 0, come only at the end. Text once given is dropped.
        const std::size_t n = std::min(size, text_.size() - given_);
        std::memcpy(buffer, text_.data() + given_, n);
        given_ += n;
        if (given_ == text_.size()) {
            text_.clear();
            given_ = 0;
        }
        return ReadResult{n};
    }
    std::optional<std::uint64_t> Size() const override { return std::nullopt; }
    // Failures are not in the ReadResult: after the walk, status() says whether the sheet ended in
    // damage or in a read error.
    const FileStatus& status() const { return records_.status(); }

private:
    void Step() {
        if (!records_.Next()) {
            // A sheet ends with its EOF record, not with the stream.
            if (records_.status()) records_.Damaged();
            ended_ = true;
            return;
        }
        // A record that ends past the next sheet's start is damage: with limit 5000, a record
        // ending at 5004 stops the sheet.
        if (records_.position() > limit_) {
            records_.Damaged();
            ended_ = true;
            return;
        }
        const std::string& body = records_.body;
        switch (records_.type) {
            // Depth starts at 1 for the BOF that ReadBiffWorkbook already read; an embedded
            // substream raises it, and its cells are passed over until its EOF.
            case kBof:
                ++depth_;
                return;
            case kEof:
                if (--depth_ == 0) ended_ = true;
                return;
            default:
                break;
        }
        if (depth_ != 1) return;
        // Each case checks that the body holds what it reads, and a body too short breaks to the
        // damage after the switch. Every cell record has the row at 0 and the XF index at 4.
        const std::size_t known = body.size();
        switch (records_.type) {
            case kLabelSst:
                if (known < 10) break;
                // The shared string's index is at 6; an index outside the table gives an empty
                // line.
                Cell(U16(body, 0), U32(body, 6) < globals_.strings.size() ? globals_.strings[U32(body, 6)] : "");
                return;
            case kNumber:
                if (known < 14) break;
                Cell(U16(body, 0), Number(F64(body, 6), U16(body, 4)));
                return;
            case kRk:
                if (known < 10) break;
                Cell(U16(body, 0), Number(Rk(U32(body, 6)), U16(body, 4)));
                return;
            case kMulRk:
                if (known < 6) break;
                // MULRK holds 6-byte pairs of XF index and RK from offset 4, and a last column in
                // its final 2 bytes: an 18-byte body has pairs at 4 and 10.
                for (std::size_t at = 4; at + 6 <= known - 2; at += 6) {
                    Cell(U16(body, 0), Number(Rk(U32(body, at + 2)), U16(body, at)));
                }
                return;
            case kLabel:
            case kRichLabel: {
                const std::uint16_t row = U16(body, 0);
                std::string text;
                ContinuedBody string(records_, 6);
                // The row, column, XF index, string length and flag byte take bytes 0 to 8; the
                // string may go on into CONTINUE records.
                if (known < 9 || !string.String(text)) break;
                Cell(row, text);
                return;
            }
            case kBoolErr:
                if (known < 8) break;
                // A nonzero byte 7 makes byte 6 an error code; otherwise it is a boolean.
                Cell(U16(body, 0),
                     body[7] ? ErrorText(static_cast<unsigned char>(body[6])) : (body[6] ? "TRUE" : "FALSE"));
                return;
            case kFormula: {
                if (known < 20) break;
                const std::uint16_t row = U16(body, 0);
                // The result at 6 to 13 is a double unless bytes 12 and 13 are FFFF. Then byte 6
                // gives its type: a string still to come, or a boolean or an error code at 8. Any
                // other type writes no cell.
                if (U16(body, 12) != 0xFFFF) {
                    Cell(row, Number(F64(body, 6), U16(body, 4)));
                } else if (body[6] == 0) {
                    stringRow_ = row;  // its text comes in the STRING record after it
                    stringPending_ = true;
                } else if (body[6] == 1) {
                    Cell(row, body[8] ? "TRUE" : "FALSE");
                } else if (body[6] == 2) {
                    Cell(row, ErrorText(static_cast<unsigned char>(body[8])));
                }
                return;
            }
            case kString: {
                // A STRING record with no formula waiting is passed over; any cell written in
                // between also ends the wait.
                if (!stringPending_) return;
                stringPending_ = false;
                std::string text;
                ContinuedBody string(records_, 0);
                if (known < 3 || !string.String(text)) break;
                Cell(stringRow_, text);
                return;
            }
            default:
                return;
        }
        // A record too short, or a string cut off: the sheet stops here, and the text so far is
        // still given.
        records_.Damaged();
        ended_ = true;
    }

    std::string Number(double value, std::uint16_t format) const {
        char stored[32];
        // Seventeen significant digits give the stored double back exactly, so 0.1 becomes
        // 0.10000000000000001 before NumberAsShown or DateAsShown turns it into the shown text.
        std::snprintf(stored, sizeof stored, "%.17g", value);
        // An XF index past the table is taken as not a date.
        if (format < globals_.dates.size() && globals_.dates[format]) return DateAsShown(stored, globals_.from1904);
        return NumberAsShown(stored);
    }

    // A line per cell, and an empty line between rows, as an .xlsx's sheet gives.
    void Cell(std::uint16_t row, std::string_view text) {
        // Cells "a" and "b" in row 0 and "c" in row 1 give the lines a, b, an empty one, then c.
        // started_ keeps an empty line off the front when the first row is not 0.
        if (row != row_ && started_) text_ += '\n';
        started_ = true;
        row_ = row;
        text_ += text;
        text_ += '\n';
        stringPending_ = false;
    }

    Records& records_;
    const Globals& globals_;
    const std::uint64_t limit_;
    std::string text_;
    std::size_t given_ = 0;
    int depth_ = 1;  // inside the sheet's own BOF
    bool ended_ = false;
    std::uint16_t row_ = 0;
    bool started_ = false;
    std::uint16_t stringRow_ = 0;
    bool stringPending_ = false;
};

// The globals substream: shared strings, formats, the sheets' places. The empty
// view when it was read; else the problem.
std::string_view ReadGlobals(Records& records, Globals& globals) {
    if (!records.Next()) return problems::kDamaged;
    // Excel 2 to 95 wrote other versions of the format, with other records.
    if (records.type != kBof || records.body.size() < 4 || U16(records.body, 0) != kBiff8) {
        return problems::kLegacyExcel;
    }
    while (records.Next()) {
        const std::string& body = records.body;
        switch (records.type) {
            // An encrypted workbook is reported as such, and nothing more is read.
            case kFilePass:
                return problems::kEncrypted;
            case kDateMode:
                globals.from1904 = body.size() >= 2 && U16(body, 0) == 1;
                break;
            case kFormat: {
                if (body.size() < 5) return problems::kDamaged;
                std::string code;
                ContinuedBody string(records, 2);
                const int id = U16(body, 0);
                if (!string.String(code)) return problems::kDamaged;
                globals.formats.emplace_back(id, std::move(code));
                break;
            }
            case kXf:
                if (body.size() < 4) return problems::kDamaged;
                // The XF's number format id is at offset 2; its place in this list is the index
                // that cells refer to.
                globals.cellFormats.push_back(U16(body, 2));
                break;
            case kBoundSheet:
                if (body.size() < 6) return problems::kDamaged;
                // The offset at 0 is where the sheet's BOF lies in the stream; only entries whose
                // byte 5 is zero are kept.
                if (body[5] == 0) globals.sheets.push_back(U32(body, 0));
                break;
            case kSharedStrings: {
                if (body.size() < 8) return problems::kDamaged;
                // The count is the file's word, not a size to reserve: each string
                // must still be there to be kept.
                const std::uint32_t count = U32(body, 4);
                ContinuedBody strings(records, 8);
                for (std::uint32_t i = 0; i < count; ++i) {
                    std::string text;
                    if (!strings.String(text)) return problems::kDamaged;
                    globals.strings.push_back(std::move(text));
                }
                break;
            }
            case kEof:
                // Each XF's format code is looked up by id; an id with no FORMAT record gets an
                // empty code, and IsDateFormat decides from the id and the code.
                for (const std::uint16_t id : globals.cellFormats) {
                    const auto code = std::find_if(globals.formats.begin(), globals.formats.end(),
                                                   [id](const auto& format) { return format.first == id; });
                    globals.dates.push_back(
                        IsDateFormat(id, code == globals.formats.end() ? std::string_view() : code->second));
                }
                return {};
            default:
                break;
        }
    }
    // Records ending before the globals' EOF: damage when the reads went well, else the read
    // failure's reason.
    return records.status() ? problems::kDamaged : std::string_view(records.status().reason());
}

}  // namespace

bool ReadBiffWorkbook(ByteSource& workbook, DocumentWalk& walk) {
    Records records(workbook);
    Globals globals;
    // A problem in the globals is reported and the walk goes on, with no sheet read.
    if (const std::string_view problem = ReadGlobals(records, globals); !problem.empty()) {
        walk.Problem(problem);
        return true;
    }
    // A sheet is read up to where the next one starts, so no record is read twice
    // however the offsets point.
    std::vector<std::uint32_t> starts = globals.sheets;
    std::sort(starts.begin(), starts.end());
    const std::uint64_t size = workbook.Size().value_or(~std::uint64_t{0});
    for (const std::uint32_t offset : globals.sheets) {
        // The limit is the nearest larger start: offsets 9000 and 3000 give the sheet at 3000 a
        // limit of 9000, and the one at 9000 the stream's size (unlimited when that is unknown).
        // upper_bound passes over equal offsets.
        const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        const std::uint64_t limit = next == starts.end() ? size : *next;
        // Each offset must land on a BOF record holding its version and substream type; a BOF of
        // another type is passed over.
        if (!records.Seek(offset) || !records.Next() || records.type != kBof || records.body.size() < 4) {
            walk.Problem(problems::kDamaged);
            return true;
        }
        if (U16(records.body, 2) != kWorksheet) continue;
        SheetText sheet(records, globals, limit);
        // False from the walk stops everything; a sheet that ended in damage or a read error is
        // reported, and the later sheets are not read.
        if (!walk.Hand(sheet)) return false;
        if (!sheet.status()) {
            walk.Problem(sheet.status().reason());
            return true;
        }
    }
    return true;
}

}  // namespace morvane
