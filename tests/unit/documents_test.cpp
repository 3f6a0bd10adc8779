/*
 * Tests for the document-reading layer: content-kind detection from leading bytes, the streaming
 * MIME decoders, spreadsheet number and date display, and ReadDocument's splitting of plain files,
 * tar archives and compound files into parts. The helpers build inputs byte by byte: a tar header
 * whose checksum adds up, a minimal compound file of 512-byte sectors, and BIFF records assembled
 * into a workbook stream whose BOUNDSHEET offsets point at its sheets. ReadParts runs a file
 * through ReadDocument and keeps each part's text. Tests then compare both the problem reported
 * and the parts handed out before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "documents/byte_sources.h"
#include "documents/compound_file.h"
#include "documents/content_kind.h"
#include "documents/document_problems.h"
#include "documents/document_reader.h"
#include "documents/document_walk.h"
#include "documents/mime_decoders.h"
#include "documents/office_document.h"

namespace morvane {
namespace {

using namespace std::string_literals;

// A tar header whose checksum adds up, for a member holding `size` bytes.
std::string TarHeader(const std::string& name, std::size_t size) {
    // ustar layout: name at 0, mode at 100, size at 124 as eleven octal digits, mtime at 136, type
    // flag '0' (a regular file) at 156, magic "ustar\0" at 257, version "00" at 263.
    std::string header(512, '\0');
    header.replace(0, name.size(), name);
    header.replace(100, 7, "0000644");
    char octal[16];
    // Size 5 gives "00000000005", eleven characters, so snprintf's closing NUL is not copied by
    // the replace below.
    std::snprintf(octal, sizeof octal, "%011zo", size);
    header.replace(124, 11, octal);
    header.replace(136, 11, "00000000000");
    header[156] = '0';
    // The s literal keeps the NUL, so six bytes are written.
    header.replace(257, 6, "ustar\0"s);
    header.replace(263, 2, "00");
    // While summing, the checksum field itself counts as eight spaces.
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(octal, sizeof octal, "%06o", sum);
    // Six octal digits and a NUL, with the eighth byte left as the space put there before summing.
    header.replace(148, 7, std::string(octal, 6) + '\0');
    return header;
}

TEST(ContentKindTest, JudgesByTheFirstBytesAlone) {
    const std::string tar = TarHeader("a.txt", 5);
    std::string badTar = tar;
    badTar[0] = 'b';  // the checksum no longer adds up
    // "ustar" at offset 257 without a checksum that adds up; the magic alone must not make a tar.
    std::string textAt257(600, 'x');
    textAt257.replace(257, 5, "ustar");
    const struct {
        const char* name;
        std::string head;
        ContentKind kind;
    } cases[] = {
        {"zip", "PK\x03\x04\x14\0"s, ContentKind::Zip},
        {"empty zip", "PK\x05\x06"s + std::string(18, '\0'), ContentKind::Zip},
        {"7z", "7z\xBC\xAF\x27\x1C\0\x04"s, ContentKind::SevenZip},
        {"gzip", "\x1F\x8B\x08\0"s, ContentKind::Gzip},
        {"bzip2", "BZh91AY&SY"s, ContentKind::Bzip2},
        {"xz",
         "\xFD"
         "7zXZ\0"s,
         ContentKind::Xz},
        {"compound file", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s, ContentKind::CompoundFile},
        {"tar", tar, ContentKind::Tar},
        {"tar with a wrong checksum", badTar, ContentKind::Text},
        {"ustar typed at 257", textAt257, ContentKind::Text},
        {"mail", "Received: from x\r\n\tby y\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n12345",
         ContentKind::Mime},
        {"web archive",
         "From: <Saved by Blink>\nMIME-Version: 1.0\nContent-Type: multipart/related;\n"
         " boundary=\"b\"\n\n--b\n",
         ContentKind::Mime},
        {"headers without MIME-Version", "Subject: 12345\nContent-Type: text/plain\n\n67890", ContentKind::Text},
        {"headers that never end", "MIME-Version: 1.0\nContent-Type: text/plain\n", ContentKind::Text},
        {"a note with a colon", "QQ: 12345\nMIME-Version: 1.0\nContent-Type: x\n好友 67890\n\n", ContentKind::Text},
        {"an empty line first", "\nMIME-Version: 1.0\nContent-Type: text/plain\n\n", ContentKind::Text},
        {"PK as text", "PK 12345", ContentKind::Text},
        {"Chinese text", "联系QQ：12345678", ContentKind::Text},
        {"UTF-16 with a mark",
         "\xFF\xFE"
         "1\0"s,
         ContentKind::Text},
        {"nothing", "", ContentKind::Text},
    };
    // Each case is labelled with its name, so a failure shows which head was judged wrongly.
    for (const auto& c : cases) EXPECT_EQ(DetectContentKind(c.head), c.kind) << c.name;
}

// Decoded in one piece and a byte at a time: a piece may end anywhere.
template <typename Decoder>
std::string DecodeInPieces(const std::string& input, std::size_t piece) {
    // A piece of input.size() + 1 feeds everything at once, and a piece of 1 feeds a byte at a
    // time. Both must give the same output, so an escape or tag cut between pieces has to be
    // carried over.
    Decoder decoder;
    std::string output;
    // substr clamps at the end, so the last piece may be shorter.
    for (std::size_t at = 0; at < input.size(); at += piece) decoder.Decode(input.substr(at, piece), output);
    // The requires-expression makes Finish optional: it is called only for decoders that have one,
    // and others still compile.
    if constexpr (requires { decoder.Finish(output); }) decoder.Finish(output);
    return output;
}

// Soft line breaks ("=\r\n" or "=\n") vanish, and escapes of either case are decoded. An escape
// that is not two hex digits, such as "=ZZ", a lone "=4", or "=4" before a line break, stays as
// written.
TEST(MimeDecodersTest, QuotedPrintableAgreesWithPythonsQuopri) {
    // Expected: quopri.decodestring(input) in Python 3.11.
    const std::pair<std::string, std::string> cases[] = {
        {"QQ 1234=\r\n5678", "QQ 12345678"},
        {"soft=\n break", "soft break"},
        {"=E7=BE=A4 12345", "\xe7\xbe\xa4 12345"},
        {"lower =e7=be=a4", "lower \xe7\xbe\xa4"},
        {"a=3d=3Db", "a==b"},
        {"bad =ZZ 99999 =4", "bad =ZZ 99999 =4"},
        {"x=4\r\n1", "x=4\r\n1"},
        {"=\r\n", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DecodeInPieces<QuotedPrintableDecoder>(input, input.size() + 1), expected) << input;
        EXPECT_EQ(DecodeInPieces<QuotedPrintableDecoder>(input, 1), expected) << input;
    }
    // RFC 2045: spaces a sender left between the "=" and the line end are no text
    // (quopri keeps the line unjoined there).
    EXPECT_EQ(DecodeInPieces<QuotedPrintableDecoder>("1234=  \r\n5678", 1), "12345678");
}

// Line breaks and characters outside the alphabet, like "!", are passed over, and "Nzg5" decodes
// without padding.
TEST(MimeDecodersTest, Base64AgreesWithPythonsBase64) {
    // Expected: base64.b64decode(input) in Python 3.11, which also passes over
    // characters outside the alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"MTIzNDU2Nzg=", "12345678"},
        {"MTIz\r\nNDU2\r\nNzg5", "123456789"},
        {"5Y+35Y+3IDEyMzQ1", "\xe5\x8f\xb7\xe5\x8f\xb7 12345"},
        {"!!MTIz!!", "123"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DecodeInPieces<Base64Decoder>(input, input.size() + 1), expected) << input;
        EXPECT_EQ(DecodeInPieces<Base64Decoder>(input, 1), expected) << input;
    }
}

// Table cells and paragraphs are framed by newlines, and <br> gives one. Decimal, hex and named
// entities are decoded, while an unknown name stays as typed. A quoted ">" inside an attribute
// does not end the tag. Script, style (in any case) and comment contents are dropped.
TEST(MimeDecodersTest, HtmlGivesTheTextABrowserShows) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>123</b>45", "12345"},
        {"<td>123</td><td>45</td>", "\n123\n\n45\n"},
        {"12<br>345", "12\n345"},
        {"&#49;&#x32;3&amp;&nbsp;&lt;", "123& <"},
        {"&unknown; &amp", "&unknown; &"},
        {"<a title=\"1 > 2\">12345</a>", "12345"},
        {"<script>var n = 99999;</script><STYLE>p{x:88888}</STYLE>777", "777"},
        {"<!-- 66666 -->55555", "55555"},
        {"<p class='x'>1</p>", "\n1\n"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DecodeInPieces<HtmlTextDecoder>(input, input.size() + 1), expected) << input;
        EXPECT_EQ(DecodeInPieces<HtmlTextDecoder>(input, 1), expected) << input;
    }
}

// Exponent notation is spelled out when it names a plain integer, as 1.2345678E7 does, but 1E+20
// stays as stored. A stored value that is not a number passes through unchanged.
TEST(OfficeDocumentTest, CellsShowWhatAPersonSees) {
    const std::pair<std::string, std::string> numbers[] = {
        {"12345678", "12345678"},
        {"1.2345678E7", "12345678"},
        {"1.2345678E+7", "12345678"},
        {"123.45", "123.45"},
        {"-5", "-5"},
        {"0.1", "0.1"},
        {"1E+20", "1E+20"},
        {"not a number", "not a number"},
    };
    for (const auto& [stored, shown] : numbers) EXPECT_EQ(NumberAsShown(stored), shown) << stored;
    // The second argument picks the 1904 date system. In the 1900 system serial 1 is 1900-01-01,
    // and 61 is 1900-03-01 because serial 60 stands for the nonexistent 29 February 1900. The
    // fraction .5 adds 12:00:00.
    EXPECT_EQ(DateAsShown("45296", false), "2024-01-05");
    EXPECT_EQ(DateAsShown("45296.5", false), "2024-01-05 12:00:00");
    EXPECT_EQ(DateAsShown("1", false), "1900-01-01");
    EXPECT_EQ(DateAsShown("61", false), "1900-03-01");
    EXPECT_EQ(DateAsShown("0", true), "1904-01-01");
    // Built-in ids 14 and 31 are dates, and so are custom codes with date or time letters, [h]
    // included. A quoted "d", an exponent, a [Red] colour or "General" is not.
    const struct {
        int id;
        const char* code;
        bool date;
    } formats[] = {{0, "", false},
                   {14, "", true},
                   {31, "", true},
                   {3, "#,##0", false},
                   {164, "yyyy-mm-dd", true},
                   {165, "[h]:mm", true},
                   {166, "\"d\"0", false},
                   {167, "0.00E+00", false},
                   {168, "[Red]0", false},
                   {169, "General", false}};
    for (const auto& f : formats) EXPECT_EQ(IsDateFormat(f.id, f.code), f.date) << f.id << " " << f.code;
}

// The text runs past the bytes used to judge its kind, so the whole file must still come through
// as one unnamed part.
TEST(DocumentReaderTest, APlainFileIsOnePartOfItsOwnBytes) {
    // Longer than what is looked at to judge it, with a zero byte and UTF-16 in it.
    std::string text = "QQ 12345\0 \xFF\xFE"s;
    while (text.size() < 3 * kContentKindBytes) text += "好友 0067890\r\n";
    MemorySource file(text);
    std::vector<std::string> parts;
    const DocumentResult result = ReadDocument(file, [&](ByteSource& part, const std::string& inside) {
        EXPECT_EQ(inside, "");
        EXPECT_EQ(part.Size(), text.size());
        std::string read;
        char buffer[1000];
        while (const std::size_t count = part.Read(buffer, sizeof buffer).count) read.append(buffer, count);
        parts.push_back(read);
        return true;
    });
    EXPECT_EQ(result.problem, "");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], text);
}

// Each member's data is padded to 512 bytes, and two zero blocks close the archive. The empty
// member gives no part, and a part's inside is the member's name.
TEST(DocumentReaderTest, ArchiveMembersArePartsOfTheirOwn) {
    std::string tar = TarHeader("a.txt", 5) + "12345" + std::string(507, '\0');
    tar += TarHeader("empty.txt", 0);
    tar += TarHeader("b.txt", 5) + "67890" + std::string(507, '\0') + std::string(1024, '\0');
    MemorySource file(tar);
    std::vector<std::string> parts;
    const DocumentResult result = ReadDocument(file, [&](ByteSource& part, const std::string& inside) {
        std::string read(100, '\0');
        // ReadFully reads up to 100 bytes, and the string is cut to the count it returns.
        read.resize(ReadFully(part, read.data(), read.size()).count);
        parts.push_back(inside + ":" + read);
        return true;
    });
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(parts, (std::vector<std::string>{"a.txt:12345", "b.txt:67890"}));
}

// Little-endian: low byte first. Le32 is built from two of these, low half first.
std::string Le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// A compound file of 512-byte sectors: the allocation table, the directory, then
// each stream in sectors of its own. Every stream lies outside the mini stream (the
// header's cutoff is 0), so that a small stream is laid out like a large one.
std::string CompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    // After the signature come a 16-byte zero class id, minor version 0x3E, major version 3, byte
    // order 0xFFFE, sector shift 9 (512-byte sectors) and mini sector shift 6. Then ten zero
    // bytes, which are the reserved bytes and the directory-sector count.
    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(16, '\0') + Le16(0x3E) + Le16(3) +
                         Le16(0xFFFE) + Le16(9) + Le16(6) + std::string(10, '\0');
    // From offset 0x2C: one FAT sector, the directory at sector 1, transaction 0, mini stream
    // cutoff 0, no mini FAT (end-of-chain, count 0), and no DIFAT sectors (end-of-chain, count 0).
    header += Le32(1) + Le32(1) + Le32(0) + Le32(0) + Le32(0xFFFFFFFE) + Le32(0) + Le32(0xFFFFFFFE) + Le32(0);
    header += Le32(0);  // the allocation table is sector 0
    while (header.size() < 512) header += Le32(0xFFFFFFFF);
    // FAT entry 0 marks sector 0 as the FAT itself, and entry 1 ends the directory's chain after
    // one sector. The directory therefore holds at most four 128-byte entries, so callers pass at
    // most three streams.
    std::vector<std::uint32_t> fat{0xFFFFFFFD, 0xFFFFFFFE};
    std::string directory, data;
    // The name is written as UTF-16LE in the entry's first 64 bytes. Its byte length, terminator
    // included, goes at 64 and the type at 66. The left, right and child links at 68 are all none,
    // and the start sector and size go at 116.
    auto entry = [&directory](const std::string& name, int type, std::uint32_t start, std::size_t size) {
        std::string e(128, '\0');
        for (std::size_t i = 0; i < name.size(); ++i) e[2 * i] = name[i];
        e.replace(64, 2, Le16(static_cast<unsigned>(2 * name.size() + 2)));
        e[66] = static_cast<char>(type);
        e.replace(68, 12, Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF));
        e.replace(116, 8, Le32(start) + Le32(static_cast<std::uint32_t>(size)));
        directory += e;
    };
    entry("Root Entry", 5, 0xFFFFFFFE, 0);
    for (const auto& [name, bytes] : streams) {
        // Sectors round up: 5 bytes take one sector, and 0 bytes take none and start at
        // end-of-chain.
        const std::size_t sectors = (bytes.size() + 511) / 512;
        // Stream sectors follow the directory in order, so the next FAT index is the first
        // sector's number. For example, the first stream starts at sector 2.
        entry(name, 2, sectors ? static_cast<std::uint32_t>(fat.size()) : 0xFFFFFFFE, bytes.size());
        for (std::size_t i = 0; i < sectors; ++i) {
            // Each sector links to the next, and the last one ends the chain.
            fat.push_back(i + 1 < sectors ? static_cast<std::uint32_t>(fat.size() + 1) : 0xFFFFFFFE);
        }
        data += bytes + std::string(sectors * 512 - bytes.size(), '\0');
    }
    std::string table;
    for (const std::uint32_t next : fat) table += Le32(next);
    // Unused entries are marked free, and the single FAT sector maps at most 128 sectors.
    table.resize(512, '\xFF');
    directory.resize((directory.size() + 511) / 512 * 512, '\0');
    // The file is the 512-byte header, then sector 0 (FAT), sector 1 (directory), then the
    // streams' sectors.
    return header + table + directory + data;
}

// A BIFF record is a 16-bit type, a 16-bit body length, then the body.
std::string Record(unsigned type, const std::string& body) {
    return Le16(type) + Le16(static_cast<unsigned>(body.size())) + body;
}
// Row, column, then XF index 0.
std::string Cell(unsigned row, unsigned column) { return Le16(row) + Le16(column) + Le16(0); }
// The double is copied in the host's byte order, which is the file's little-endian order on a
// little-endian host.
std::string Double(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}
// BOF with BIFF8 version 0x0600. Type 0x0005 is workbook globals, and 0x0010 below is a worksheet.
const std::string kBof = Le16(0x0600) + Le16(0x0005) + std::string(12, '\0');
const std::string kSheetBof = Le16(0x0600) + Le16(0x0010) + std::string(12, '\0');

// A workbook stream: the globals' records, then a worksheet of these records each.
std::string Workbook(const std::string& globals, const std::vector<std::string>& sheets) {
    // A 4-byte header plus a body of offset (4), flags (2), name length (1), string flags (1) and
    // one character.
    const std::size_t bound = 4 + 9;  // a BOUNDSHEET record with a one-letter name
    // The first sheet's BOF comes after the globals' BOF record, the globals, every BOUNDSHEET and
    // the 4-byte EOF.
    std::size_t offset = Record(0x0809, kBof).size() + globals.size() + sheets.size() * bound + 4;
    std::string stream = Record(0x0809, kBof) + globals;
    std::string sheetRecords;
    for (const std::string& sheet : sheets) {
        // The body holds the sheet's stream offset, a visible worksheet, and a one-character
        // compressed name, "S".
        stream += Record(0x0085, Le32(static_cast<std::uint32_t>(offset)) + Le16(0) + "\x01\0S"s);
        const std::string records = Record(0x0809, kSheetBof) + sheet + Record(0x000A, "");
        sheetRecords += records;
        offset += records.size();
    }
    // The globals end with EOF before the first sheet begins.
    return stream + Record(0x000A, "") + sheetRecords;
}

DocumentResult ReadParts(const std::string& file, std::vector<std::string>& parts) {
    MemorySource source(file);
    return ReadDocument(source, [&parts](ByteSource& part, const std::string&) {
        std::string read;
        char buffer[7];  // small: a sheet's text is made as it is read
        while (const std::size_t count = part.Read(buffer, sizeof buffer).count) read.append(buffer, count);
        parts.push_back(read);
        return true;
    });
}

// The verdict comes from the stream names alone: WordDocument means Word, Book means Excel, the
// encryption pair means encrypted, and anything else or nothing means another legacy format. Each
// stream holds "x".
TEST(CompoundFileTest, SaysWhatToDoByTheStreamsItHolds) {
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"WordDocument", "1Table"}, problems::kLegacyWord},
        {{"\x05SummaryInformation", "Book"}, problems::kLegacyExcel},
        {{"EncryptionInfo", "EncryptedPackage"}, problems::kEncrypted},
        {{"PowerPoint Document"}, problems::kLegacyOffice},
        {{}, problems::kLegacyOffice},
    };
    for (const auto& [names, message] : cases) {
        std::vector<std::pair<std::string, std::string>> streams;
        for (const std::string& name : names) streams.emplace_back(name, "x");
        std::vector<std::string> parts;
        EXPECT_EQ(ReadParts(CompoundFile(streams), parts).problem, message) << (names.empty() ? "" : names.back());
    }
}

// The first SST string starts compressed, so "QQ 1" is 8-bit and "234" continues as UTF-16 after
// flag 0x01. The second has flag 0x08 and one 4-byte formatting run. The third has flag 0x04 and a
// 4-byte phonetic block, "9999", that spills into the next CONTINUE. The fourth starts a CONTINUE
// with its own header.
TEST(BiffWorkbookTest, ReadsCellsAsShownSheetBySheet) {
    // Shared strings cut by CONTINUE records: a string whose characters go on as
    // UTF-16, one with formatting runs and one with a phonetic guide (whose digits
    // are no text), and a string header that starts a CONTINUE record.
    const std::string sst = Record(0x00FC, Le32(4) + Le32(4) + Le16(7) + "\x00QQ 1"s) +
                            Record(0x003C, "\x01"s + "2\0003\0004\0"s + Le16(2) + "\x08"s + Le16(1) + "67" + Le32(0) +
                                               Le16(1) + "\x04"s + Le32(4) + "8") +
                            Record(0x003C, "9999"s + Le16(1) + "\x01"s + "\x7D\x59"s);
    const std::string xf = Record(0x00E0, Le16(0) + Le16(0) + std::string(16, '\0')) +
                           Record(0x00E0, Le16(0) + Le16(14) + std::string(16, '\0'));  // a date
    // RK values are shifted left by two: bit 1 marks an integer and bit 0 divides by 100, so
    // 1234567|3 shows 12345.67. The MULRK holds two RKs, in columns 0 to 1. The second FORMULA's
    // result ends in 0xFFFF, so its text comes from the STRING record after the ARRAY record.
    // BOOLERR with value 1 and type 0 shows TRUE.
    const std::string cells = Record(0x00FD, Cell(0, 0) + Le32(0)) + Record(0x00FD, Cell(0, 1) + Le32(1)) +
                              Record(0x0203, Cell(1, 0) + Double(12345678)) + Record(0x0203, Cell(1, 1) + Double(1.5)) +
                              Record(0x027E, Cell(2, 0) + Le32(10001u << 2 | 2)) +    // an integer
                              Record(0x027E, Cell(2, 1) + Le32(1234567u << 2 | 3)) +  // a hundredth of it
                              Record(0x00BD, Le16(3) + Le16(0) + Le16(0) + Le32(20001u << 2 | 2) + Le16(0) +
                                                 Le32(20002u << 2 | 2) + Le16(1)) +
                              Record(0x0203, Le16(4) + Le16(0) + Le16(1) + Double(45296)) +  // 2024-01-05
                              Record(0x0006, Cell(5, 0) + Double(30003) + std::string(6, '\0')) +
                              Record(0x0006, Cell(5, 1) + "\0\0\0\0\0\0\xFF\xFF"s + std::string(6, '\0')) +
                              Record(0x0221, "array") + Record(0x0207, Le16(8) + "\x00"s + "QQ 40004") +
                              Record(0x0205, Cell(6, 0) + "\x01\x00"s) + Record(0x00FD, Cell(7, 0) + Le32(2)) +
                              Record(0x00FD, Cell(7, 1) + Le32(3)) + Record(0x00FD, Cell(7, 2) + Le32(99));
    // The second sheet: a label, and an embedded chart whose numbers are no cell's.
    const std::string second = Record(0x0204, Cell(0, 0) + Le16(3) + "\x01"s + "5\0006\0\x7D\x59"s) +
                               Record(0x0809, Le16(0x0600) + Le16(0x0020) + std::string(12, '\0')) +
                               Record(0x0203, Cell(9, 9) + Double(99999)) + Record(0x000A, "");
    std::vector<std::string> parts;
    const DocumentResult result = ReadParts(CompoundFile({{"Workbook", Workbook(sst + xf, {cells, second})}}), parts);
    EXPECT_EQ(result.problem, "");
    // There is one part per sheet. Each cell's text ends in a newline, and an empty line separates
    // rows. The out-of-range string index 99 adds no text.
    EXPECT_EQ(parts, (std::vector<std::string>{"QQ 1234\n67\n\n12345678\n1.5\n\n10001\n12345.67\n\n20001\n20002\n"
                                               "\n2024-01-05\n\n30003\nQQ 40004\n\nTRUE\n\n8\n好\n\n",
                                               "56好\n"}));
}

TEST(BiffWorkbookTest, HostileOrUnreadableWorkbooksSayWhy) {
    const std::string cell = Record(0x0203, Cell(0, 0) + Double(12345));
    const std::string good = Workbook("", {cell});
    std::string past = good;
    // The cell record is the last before the 4-byte EOF, with a 14-byte body, so its length field
    // sits 2 bytes before that body.
    past.replace(past.size() - 4 - 14 - 2, 2, Le16(5000));  // the cell's length runs past the stream
    std::string noEnd = good.substr(0, good.size() - 4);    // the sheet never ends
    std::string farSheet = good;
    // Overwrites the first BOUNDSHEET's sheet offset, the first 4 bytes after the globals' BOF
    // record and a 4-byte header.
    farSheet.replace(Record(0x0809, kBof).size() + 4, 4, Le32(1u << 30));
    std::string biff5 = good;
    // The BOF version sits just after the record's 4-byte header; 0x0500 is BIFF5.
    biff5.replace(4, 2, Le16(0x0500));
    std::string loop = CompoundFile({{"Workbook", good}});
    // The FAT is at file offset 512, and its entry 1 is the directory's next sector.
    loop.replace(512 + 4 * 1, 4, Le32(1));  // the directory's sector follows itself
    const struct {
        const char* name;
        std::string file;
        std::string_view problem;
        std::vector<std::string> parts;
    } cases[] = {
        {"readable", CompoundFile({{"Workbook", good}}), "", {"12345\n"}},
        {"a record past the stream's end", CompoundFile({{"Workbook", past}}), problems::kDamaged, {""}},
        {"a sheet without its end", CompoundFile({{"Workbook", noEnd}}), problems::kDamaged, {"12345\n"}},
        {"a sheet past the stream", CompoundFile({{"Workbook", farSheet}}), problems::kDamaged, {}},
        {"shared strings counted in billions",
         CompoundFile(
             {{"Workbook", Workbook(Record(0x00FC, Le32(~0u) + Le32(~0u) + Le16(1) + "\x00"s + "1"), {cell})}}),
         problems::kDamaged,
         {}},
        {"a string longer than its records",
         CompoundFile(
             {{"Workbook", Workbook(Record(0x00FC, Le32(1) + Le32(1) + Le16(60000) + "\x01"s + "1"), {cell})}}),
         problems::kDamaged,
         {}},
        {"a password",
         CompoundFile({{"Workbook", Workbook(Record(0x002F, Le16(1) + std::string(52, '\0')), {cell})}}),
         problems::kEncrypted,
         {}},
        {"Excel 95", CompoundFile({{"Workbook", biff5}}), problems::kLegacyExcel, {}},
        {"a loop of sectors", loop, problems::kDamaged, {}},
        {"a directory past the file",
         CompoundFile({{"Workbook", good}}).replace(0x30, 4, Le32(1000)),
         problems::kDamaged,
         {}},
    };
    // Parts are checked as well as the problem, so text handed out before damage is found must
    // stay as it was.
    for (const auto& c : cases) {
        std::vector<std::string> parts;
        EXPECT_EQ(ReadParts(c.file, parts).problem, c.problem) << c.name;
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

// Control characters, the bidi override U+202E, the C1 control U+009B and an invalid UTF-8 byte
// each become one "?". Other UTF-8 text and "/" stay.
TEST(DocumentReaderTest, NamesAreShownHarmless) {
    EXPECT_EQ(ShownName("a/好.txt"), "a/好.txt");
    EXPECT_EQ(ShownName("\x1b[2J\r\n.txt"), "?[2J??.txt");
    EXPECT_EQ(ShownName("\u202Etxt.exe"), "?txt.exe");
    EXPECT_EQ(ShownName("\xC2\x9B"
                        "1m\xFF"),
              "?1m?");
}

}  // namespace
}  // namespace morvane
