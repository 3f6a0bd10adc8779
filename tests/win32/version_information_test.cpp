// The version information of the shipped programs, read back as Explorer reads it:
// in Chinese and in English, each program with its own name and description.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/utf16_text.h"

namespace morvane {
namespace {

// The shipped programs are in bin/, beside this test program's tests/.
std::wstring ShippedProgram(const std::wstring& name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const std::wstring folder = self.substr(0, self.find_last_of(L"\\/"));
    return folder.substr(0, folder.find_last_of(L"\\/")) + L"\\bin\\" + name;
}

class VersionInformation {
public:
    explicit VersionInformation(const std::wstring& file) {
        DWORD ignored = 0;
        // A size of zero means no version resource could be read, leaving data_ empty.
        data_.resize(GetFileVersionInfoSizeW(file.c_str(), &ignored));
        if (!data_.empty() && !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data()))
            data_.clear();
    }
    // False when the size query or the read failed; the test stops that case there.
    bool Present() const { return !data_.empty(); }
    std::string Value(const std::wstring& language, const std::wstring& name) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring key = L"\\StringFileInfo\\" + language + L"\\" + name;
        // For string values length counts characters including the terminating null, which is
        // dropped before conversion to UTF-8; a missing key or empty value gives an empty string.
        if (!VerQueryValueW(data_.data(), key.c_str(), &value, &length) || length == 0) return {};
        return Utf8FromUtf16(std::wstring(static_cast<const wchar_t*>(value), length - 1));
    }
    std::wstring FixedVersion() {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return {};
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        // Only three parts are formed: major and minor from dwFileVersionMS, build from the high
        // word of dwFileVersionLS. So MS 0x00010002 with LS 0x00030004 gives 1.2.3, and the last
        // word is ignored.
        return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    }

private:
    std::vector<char> data_;
};

TEST(VersionInformationTest, EveryShippedProgramDescribesItselfInChineseAndEnglish) {
    struct Case {
        const wchar_t* program;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {L"morvane.exe", "Morvane QQ号码提取", "Morvane QQ number extractor"},
        {L"morvane-extract.exe", "Morvane QQ号码提取（命令行）", "Morvane QQ number extractor (command line)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8FromUtf16(c.program));
        VersionInformation info(ShippedProgram(c.program));
        ASSERT_TRUE(info.Present());
        EXPECT_EQ(info.FixedVersion(), Utf16FromUtf8(MORVANE_VERSION));
        // The two keys select the Chinese and the English string tables, matched against each
        // program's own case.
        EXPECT_EQ(info.Value(L"080404B0", L"FileDescription"), c.chinese);
        EXPECT_EQ(info.Value(L"040904B0", L"FileDescription"), c.english);
        EXPECT_EQ(info.Value(L"080404B0", L"ProductName"), "Morvane QQ号码提取");
        for (const wchar_t* language : {L"080404B0", L"040904B0"}) {
            EXPECT_EQ(info.Value(language, L"OriginalFilename"), Utf8FromUtf16(c.program));
            EXPECT_EQ(info.Value(language, L"FileVersion"), MORVANE_VERSION);
            EXPECT_NE(info.Value(language, L"LegalCopyright").find("Morvane"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace morvane
