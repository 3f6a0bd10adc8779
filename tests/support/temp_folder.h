#pragma once
// A fresh folder for one test's files, its name holding a space and Chinese
// characters as users' folders do; removed with everything in it afterwards.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace morvane::test_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "morvane 测试 ")
        : path_(std::filesystem::temp_directory_path() / PathFrom(prefix + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Windows deletes no read-only file; a test may have left one.
        std::error_code ignored;
        for (std::filesystem::recursive_directory_iterator entry(path_, ignored), end; !ignored && entry != end;
             entry.increment(ignored))
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Paths as the program holds them, UTF-8 in a std::string, and as the standard
    // library does. std::filesystem's own conversion from a std::string assumes
    // UTF-8 on Linux only; on Windows it garbles every Chinese character.
    static std::filesystem::path PathFrom(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    static std::string Utf8Of(const std::filesystem::path& path) {
        const std::u8string utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    }

    const std::filesystem::path& path() const { return path_; }
    std::string PathOf(const std::string& name) const { return Utf8Of(path_ / PathFrom(name)); }

    // The names of what the folder holds, sorted: a test sees any file left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(Utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / PathFrom(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream file(PathFrom(path), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace morvane::test_support
