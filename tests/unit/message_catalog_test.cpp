/*
 * Tests MessageCatalog on catalogs built byte by byte, the plural-rule evaluator PluralForm, Fill
 * and DisplayWidth. CatalogBytes writes its header, tables and strings in either byte order, which
 * FromBytes must read alike and refuse when damaged.
 */
#include "app/message_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/messages.h"

namespace morvane {
namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// A catalog as msgfmt lays one out: header, two tables of (length, offset), strings.
std::string CatalogBytes(const Messages& messages, bool bigEndian = false) {
    std::string bytes;
    // Each 32-bit value is written lowest byte first, or highest byte first for big-endian.
    const auto word = [&bytes, bigEndian](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * (bigEndian ? 3 - i : i)));
    };
    const auto count = static_cast<std::uint32_t>(messages.size());
    // The header is seven words, 28 bytes, and each table entry is two words. With three messages
    // the originals table starts at 28, the translations at 52 and the strings at 76.
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::uint32_t offset = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string strings;
    for (const bool original : {true, false}) {
        for (const auto& [english, translated] : messages) {
            const std::string& text = original ? english : translated;
            word(static_cast<std::uint32_t>(text.size()));
            word(offset);
            offset += static_cast<std::uint32_t>(text.size()) + 1;
            // A length excludes the NUL written after its string, so the next offset advances by
            // one more than the length.
            strings += text + '\0';
        }
    }
    return bytes + strings;
}

// A plural entry joins the singular and the plural with a NUL, and its translation lists one
// NUL-separated form for each index the header's rule can give.
const Messages kRussianLike = {
    {"",
     "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : "
     "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"},
    {"cannot read {1}", "无法读取 {1}"},
    {std::string("{1} file\0{1} files", 18), std::string("one\0few\0many", 12)},
};

TEST(MessageCatalogTest, TranslatesInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        const std::optional<MessageCatalog> catalog = MessageCatalog::FromBytes(CatalogBytes(kRussianLike, bigEndian));
        ASSERT_TRUE(catalog) << "big-endian: " << bigEndian;
        EXPECT_EQ(catalog->Translate("cannot read {1}"), "无法读取 {1}");
        EXPECT_EQ(catalog->Translate("not in the catalog"), "not in the catalog");
        // Under the rule, 11 is "many" because n%100 is 11, while 21 and 22 follow their last
        // digit to "one" and "few".
        const std::pair<std::uint64_t, std::string_view> plurals[] = {{1, "one"},   {3, "few"},  {5, "many"},
                                                                      {11, "many"}, {21, "one"}, {22, "few"}};
        for (const auto& [count, form] : plurals) {
            EXPECT_EQ(catalog->TranslatePlural("{1} file", "{1} files", count), form) << count;
        }
        // The message is absent from the catalog, so the English plural is chosen for 2.
        EXPECT_EQ(catalog->TranslatePlural("{1} dir", "{1} dirs", 2), "{1} dirs") << "untranslated: English";
    }
}

TEST(MessageCatalogTest, RefusesDamagedCatalogs) {
    const std::string good = CatalogBytes(kRussianLike);
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string offsetOutside = good;
    // Byte 35 is the high byte of the first original's offset in the little-endian layout, which
    // pushes that offset to about two billion.
    offsetOutside[28 + 7] = '\x7f';  // the first original's offset, far past the end
    // The cases are empty input, a header cut to 20 of its 28 bytes, strings missing their last
    // four bytes, a wrong magic number, and an offset outside the data.
    const std::string cases[] = {"", good.substr(0, 20), good.substr(0, good.size() - 4), badMagic, offsetOutside};
    for (const std::string& bytes : cases) EXPECT_FALSE(MessageCatalog::FromBytes(bytes)) << bytes.size();
}

TEST(MessageCatalogTest, EvaluatesPluralRules) {
    struct Case {
        std::string_view rule;
        std::uint64_t count;
        std::optional<std::uint64_t> form;
    };
    const Case cases[] = {
        {"0", 7, 0},
        {"n != 1", 1, 0},
        {"n != 1", 0, 1},
        {"n>1", 2, 1},
        {"n==0 ? 0 : n==1 ? 1 : 2", 0, 0},
        {"n==0 ? 0 : n==1 ? 1 : 2", 5, 2},
        {"(n%10==1 && n%100!=11) ? 0 : 1", 111, 1},
        {"!(n <= 1)", 1, 0},
        {"n % 0", 3, std::nullopt},
        {"n +", 1, std::nullopt},
        {"n == 1 ? 0", 1, std::nullopt},
    };
    // Division by zero and rules that do not parse give no form.
    for (const Case& c : cases) EXPECT_EQ(PluralForm(c.rule, c.count), c.form) << c.rule << " n=" << c.count;
}

TEST(MessagesTest, FillsValuesInAnyOrder) {
    EXPECT_EQ(Fill("从 {2} 写出 {1}", {"5 个号码", "2 个文件"}), "从 2 个文件 写出 5 个号码");
    EXPECT_EQ(Fill("{1} and {3} {x}", {"a"}), "a and {3} {x}") << "a value not given stays as written";
}

TEST(MessagesTest, MeasuresColumns) {
    EXPECT_EQ(DisplayWidth("1.0 MiB"), 7u);
    // Each Chinese character and the full-width comma count two, and the eight ASCII characters of
    // " 1.0 MiB" count one each, so 4 + 8 + 2 = 14.
    EXPECT_EQ(DisplayWidth("已读 1.0 MiB，"), 14u) << "Chinese characters and full-width commas take two";
}

}  // namespace
}  // namespace morvane
