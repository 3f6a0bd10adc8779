// Which argument of `morvane …` is the file to start with.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(CommandLineTest, FileToOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"relative to where it was started", {"聊天 记录.txt"}, "/home/用户/下载/聊天 记录.txt"},
        {"in a folder below", {"子目录/a.log"}, "/home/用户/下载/子目录/a.log"},
        {"absolute", {"/数据/a.txt"}, "/数据/a.txt"},
        {"the first of several", {"a.txt", "b.txt"}, "/home/用户/下载/a.txt"},
        {"options are no files", {"--unknown", "-reverse", "a.txt"}, "/home/用户/下载/a.txt"},
        {"an option's value is no file", {"-style", "fusion", "a.txt"}, "/home/用户/下载/a.txt"},
        {"two dashes, value beside",
         {"--platform", "xcb", "-qwindowgeometry", "100x100+0+0", "a.txt"},
         "/home/用户/下载/a.txt"},
        {"value attached", {"-style=fusion", "a.txt"}, "/home/用户/下载/a.txt"},
        {"only options and values", {"-style", "a.txt"}, std::nullopt},
        {"after -- a dash is a name", {"--", "-名单.txt"}, "/home/用户/下载/-名单.txt"},
        {"empty argument", {"", "a.txt"}, "/home/用户/下载/a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileToOpen({c.arguments, "/home/用户/下载"}), c.file) << c.name;
    }
}

TEST(CommandLineTest, StartFolderWithBackslashesKeepsThem) {
    EXPECT_EQ(FileToOpen({{"a.txt"}, "C:\\用户\\文档"}), "C:\\用户\\文档\\a.txt");
    EXPECT_EQ(FileToOpen({{"D:\\a.txt"}, "C:\\用户"}), "D:\\a.txt");
}

}  // namespace
}  // namespace morvane
