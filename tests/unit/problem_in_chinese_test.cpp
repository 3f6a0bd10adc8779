// The window's Chinese for a document's problem is the command line's.
#include "app/problem_in_chinese.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "documents/document_problems.h"

namespace morvane {
namespace {

// msgid -> msgstr of a .po file, each possibly split over several quoted lines.
std::map<std::string, std::string> Catalog(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> entries;
    std::string line, id, str, *current = nullptr;
    auto quoted = [](const std::string& l) {
        const auto open = l.find('"'), close = l.rfind('"');
        return open == std::string::npos || close <= open ? std::string() : l.substr(open + 1, close - open - 1);
    };
    auto flush = [&] {
        if (!id.empty()) entries[id] = str;
        id.clear();
        str.clear();
        current = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.starts_with("msgid ")) {
            flush();
            current = &id;
        } else if (line.starts_with("msgstr ")) {
            current = &str;
        } else if (!line.starts_with("\"")) {
            continue;
        }
        if (current) *current += quoted(line);
    }
    flush();
    return entries;
}

TEST(ProblemInChineseTest, EveryProblemIsSaidAsTheCommandLinesCatalogSaysIt) {
    const auto catalog = Catalog(MORVANE_SOURCE_DIR "/po/zh_CN.po");
    ASSERT_FALSE(catalog.empty());
    for (const std::string_view problem : problems::kAll) {
        const std::string english(problem);
        SCOPED_TRACE(english);
        ASSERT_EQ(catalog.count(english), 1u);
        // The window never reads standard input, so it leaves that out.
        if (problem == problems::kTooLarge) {
            EXPECT_EQ(InChinese(english), "压缩包内的文档大于 64 MiB");
            continue;
        }
        EXPECT_EQ(InChinese(english), catalog.at(english));
        // The member a problem concerns stays as it is.
        EXPECT_EQ(InChinese("logs.zip: a/b.docx: " + english), "logs.zip: a/b.docx: " + catalog.at(english));
    }
    // The system's own words are already in the user's language.
    EXPECT_EQ(InChinese("权限不够"), "权限不够");
}

}  // namespace
}  // namespace morvane
