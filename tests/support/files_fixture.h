/*
 * Gives each file test a fresh temporary folder and a count of its entries. Replace runs a
 * ReplacementFile through Open, Write and Commit, and stops at the first step that fails,
 * returning its status.
 */
#pragma once
// The file tests' fixture: a fresh folder, and the whole replacement in one call.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "io/files.h"
#include "tests/support/temp_folder.h"

namespace morvane::test_support {

class FilesTest : public ::testing::Test {
protected:
    static FileStatus Replace(const std::string& path, const std::string& bytes) {
        ReplacementFile file;
        if (FileStatus status = file.Open(path); !status) return status;
        if (FileStatus status = file.Write(bytes); !status) return status;
        return file.Commit();
    }

    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder_.path()), std::filesystem::directory_iterator()));
    }

    // The folder name holds spaces and Chinese characters, so every path a test builds inside it
    // contains both.
    TempFolder folder_{"morvane files 文件 "};
};

}  // namespace morvane::test_support
