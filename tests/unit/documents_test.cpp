#include <gtest/gtest.h>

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
    std::string header(512, '\0');
    header.replace(0, name.size(), name);
    header.replace(100, 7, "0000644");
    char octal[16];
    std::snprintf(octal, sizeof octal, "%011zo", size);
    header.replace(124, 11, octal);
    header.replace(136, 11, "00000000000");
    header[156] = '0';
    header.replace(257, 6, "ustar\0"s);
    header.replace(263, 2, "00");
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(octal, sizeof octal, "%06o", sum);
    header.replace(148, 7, std::string(octal, 6) + '\0');
    return header;
}

TEST(ContentKindTest, JudgesByTheFirstBytesAlone) {
    const std::string tar = TarHeader("a.txt", 5);
    std::string badTar = tar;
    badTar[0] = 'b';  // the checksum no longer adds up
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
    for (const auto& c : cases) EXPECT_EQ(DetectContentKind(c.head), c.kind) << c.name;
}

// Decoded in one piece and a byte at a time: a piece may end anywhere.
template <typename Decoder>
std::string DecodeInPieces(const std::string& input, std::size_t piece) {
    Decoder decoder;
    std::string output;
    for (std::size_t at = 0; at < input.size(); at += piece) decoder.Decode(input.substr(at, piece), output);
    if constexpr (requires { decoder.Finish(output); }) decoder.Finish(output);
    return output;
}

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
    EXPECT_EQ(DateAsShown("45296", false), "2024-01-05");
    EXPECT_EQ(DateAsShown("45296.5", false), "2024-01-05 12:00:00");
    EXPECT_EQ(DateAsShown("1", false), "1900-01-01");
    EXPECT_EQ(DateAsShown("61", false), "1900-03-01");
    EXPECT_EQ(DateAsShown("0", true), "1904-01-01");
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

TEST(DocumentReaderTest, ArchiveMembersArePartsOfTheirOwn) {
    std::string tar = TarHeader("a.txt", 5) + "12345" + std::string(507, '\0');
    tar += TarHeader("empty.txt", 0);
    tar += TarHeader("b.txt", 5) + "67890" + std::string(507, '\0') + std::string(1024, '\0');
    MemorySource file(tar);
    std::vector<std::string> parts;
    const DocumentResult result = ReadDocument(file, [&](ByteSource& part, const std::string& inside) {
        std::string read(100, '\0');
        read.resize(ReadFully(part, read.data(), read.size()).count);
        parts.push_back(inside + ":" + read);
        return true;
    });
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(parts, (std::vector<std::string>{"a.txt:12345", "b.txt:67890"}));
}

// A compound file's header, then one sector of directory entries with these streams.
std::string CompoundFile(const std::vector<std::string>& streams) {
    std::string file = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(504, '\0');
    for (const std::string& stream : streams) {
        std::string entry(128, '\0');
        for (std::size_t i = 0; i < stream.size(); ++i) entry[2 * i] = stream[i];
        entry[64] = static_cast<char>(2 * stream.size() + 2);
        entry[66] = 2;  // a stream
        file += entry;
    }
    return file + std::string(512, '\0');
}

TEST(CompoundFileTest, SaysWhatToDoByTheStreamsItHolds) {
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"WordDocument", "1Table"}, problems::kLegacyWord},
        {{"\x05SummaryInformation", "Workbook"}, problems::kLegacyExcel},
        {{"EncryptionInfo", "EncryptedPackage"}, problems::kEncrypted},
        {{"PowerPoint Document"}, problems::kLegacyOffice},
        {{}, problems::kLegacyOffice},
    };
    for (const auto& [streams, message] : cases) {
        MemorySource file(CompoundFile(streams));
        EXPECT_EQ(WhyCompoundFileIsNotRead(file), message) << (streams.empty() ? "" : streams.back());
    }
}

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
