#include "win32/win32_settings_store.h"

#include <windows.h>

#include <string>

#include "io/utf16_text.h"

namespace morvane {

namespace {

constexpr const wchar_t* kProgramKey = L"Software\\Morvane\\Morvane";

}  // namespace

std::optional<Text> Win32SettingsStore::Read(const std::string& key) const {
    const std::wstring name = Utf16FromUtf8(key);
    // Asked twice: first for the size, then for the value; a value that grew in
    // between (another copy of the program) is asked for again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, kProgramKey, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, kProgramKey, name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return std::nullopt;
        value.resize(value.find(L'\0'));
        return Utf8FromUtf16(value);
    }
    return std::nullopt;
}

void Win32SettingsStore::Write(const std::string& key, const Text& value) {
    // The registry keeps it at once: a later crash or a second copy of the program still sees it.
    const std::wstring name = Utf16FromUtf8(key);
    const std::wstring data = Utf16FromUtf8(value);
    RegSetKeyValueW(HKEY_CURRENT_USER, kProgramKey, name.c_str(), REG_SZ, data.c_str(),
                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

}  // namespace morvane
