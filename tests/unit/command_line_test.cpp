// Which arguments of `morvane …` are the files to start with.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvane {
namespace {

// The start folder is joined to each relative argument with a slash. "-style", "--platform" and
// "-qwindowgeometry" take the next argument as their value, so "-style a.txt" yields no file,
// while "--unknown" and "-reverse" are skipped alone. After "--" every argument is a name, and
// empty arguments are dropped.
TEST(CommandLineTest, FilesToOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"relative to where it was started", {"聊天 记录.txt"}, {"/home/用户/下载/聊天 记录.txt"}},
        {"in a folder below", {"子目录/a.log"}, {"/home/用户/下载/子目录/a.log"}},
        {"absolute", {"/数据/a.txt"}, {"/数据/a.txt"}},
        {"several, in order", {"b.txt", "a.txt"}, {"/home/用户/下载/b.txt", "/home/用户/下载/a.txt"}},
        {"options are no files", {"--unknown", "-reverse", "a.txt"}, {"/home/用户/下载/a.txt"}},
        {"an option's value is no file", {"-style", "fusion", "a.txt"}, {"/home/用户/下载/a.txt"}},
        {"two dashes, value beside",
         {"--platform", "xcb", "-qwindowgeometry", "100x100+0+0", "a.txt"},
         {"/home/用户/下载/a.txt"}},
        {"value attached", {"-style=fusion", "a.txt"}, {"/home/用户/下载/a.txt"}},
        {"only options and values", {"-style", "a.txt"}, {}},
        {"after -- a dash is a name", {"--", "-名单.txt"}, {"/home/用户/下载/-名单.txt"}},
        {"empty argument", {"", "a.txt"}, {"/home/用户/下载/a.txt"}},
        {"a folder among files", {"a.txt", "记录/"}, {"/home/用户/下载/a.txt", "/home/用户/下载/记录/"}},
    };
    for (const Case& c : cases) {
        // The braces build FilesToOpen's input: the argument list and the folder the program was
        // started in.
        EXPECT_EQ(FilesToOpen({c.arguments, "/home/用户/下载"}), c.files) << c.name;
    }
}

TEST(CommandLineTest, StartFolderWithBackslashesKeepsThem) {
    // A start folder with backslashes is joined with a backslash, and a drive-letter path is kept
    // as it is, as an absolute one.
    EXPECT_EQ(FilesToOpen({{"a.txt"}, "C:\\用户\\文档"}), std::vector<std::string>{"C:\\用户\\文档\\a.txt"});
    EXPECT_EQ(FilesToOpen({{"D:\\a.txt"}, "C:\\用户"}), std::vector<std::string>{"D:\\a.txt"});
}

}  // namespace
}  // namespace morvane
