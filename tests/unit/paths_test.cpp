// Folder and name of a path, with either kind of separator.
#include "app/paths.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// A root keeps its separator as the folder ("/" and "C:\\"). A bare name has an empty folder. A
// trailing separator gives an empty name, and the folder loses that separator.
TEST(PathsTest, FolderAndName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/home/用户/聊天 记录.txt", "/home/用户", "聊天 记录.txt"},
        {"/a.txt", "/", "a.txt"},
        {"C:\\文档\\a.txt", "C:\\文档", "a.txt"},
        {"C:\\a.txt", "C:\\", "a.txt"},
        {"a.txt", "", "a.txt"},
        {"/目录/", "/目录", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParentFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(NameInFolder(c.path), c.name) << c.path;
    }
}

// A UNC path counts as absolute, but an empty one does not. JoinPath uses the separator the folder
// already has, and adds none after the root "/".
TEST(PathsTest, AbsoluteAndJoined) {
    EXPECT_TRUE(IsAbsolutePath("/a"));
    EXPECT_TRUE(IsAbsolutePath("C:\\a"));
    EXPECT_TRUE(IsAbsolutePath("\\\\server\\share"));
    EXPECT_FALSE(IsAbsolutePath("a/b"));
    EXPECT_FALSE(IsAbsolutePath(""));
    EXPECT_EQ(JoinPath("/", "a.txt"), "/a.txt");
    EXPECT_EQ(JoinPath("/home", "a.txt"), "/home/a.txt");
    EXPECT_EQ(JoinPath("C:\\用户", "a.txt"), "C:\\用户\\a.txt");
}

}  // namespace
}  // namespace morvane
