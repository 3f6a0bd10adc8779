#include "win32/win32_file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "io/utf16_text.h"

namespace morvane {

namespace {

// "description\0pattern\0" for each type, and one more "\0" at the end.
std::wstring FilterFor(const std::vector<FileType>& types) {
    std::wstring filter;
    for (const FileType& type : types) {
        filter += Utf16FromUtf8(type.description) + L'\0';
        filter += Utf16FromUtf8(type.pattern) + L'\0';
    }
    return filter + L'\0';
}

DWORD FlagsFor(const FileDialogRequest& request) {
    DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (request.fileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (request.pathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (request.overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    if (request.createPrompt) flags |= OFN_CREATEPROMPT;
    if (request.keepCurrentDirectory) flags |= OFN_NOCHANGEDIR;
    return flags;
}

// A name the user typed with its own folder or drive stands for itself.
bool IsWholePath(const std::wstring& name) { return name.starts_with(L"\\") || (name.size() >= 2 && name[1] == L':'); }

}  // namespace

std::vector<std::string> ChosenPaths(const std::wstring& buffer, std::size_t nameOffset) {
    const std::size_t end = buffer.find(L'\0');
    if (end == 0 || end == std::wstring::npos) return {};
    // One file: the buffer holds its whole path, with the name inside it.
    if (nameOffset != end + 1 || nameOffset >= buffer.size() || buffer[nameOffset] == L'\0')
        return {Utf8FromUtf16(buffer.substr(0, end))};
    std::wstring folder = buffer.substr(0, end);
    // A drive's root ends in a separator already; other folders don't.
    if (!folder.ends_with(L'\\') && !folder.ends_with(L'/')) folder += L'\\';
    std::vector<std::string> paths;
    for (std::size_t at = end + 1; at < buffer.size() && buffer[at] != L'\0';) {
        std::size_t next = buffer.find(L'\0', at);
        if (next == std::wstring::npos) next = buffer.size();
        const std::wstring name = buffer.substr(at, next - at);
        paths.push_back(Utf8FromUtf16(IsWholePath(name) ? name : folder + name));
        at = next + 1;
    }
    return paths;
}

Win32FileDialog::Win32FileDialog(HWND owner, std::size_t pathRoom) : owner_(owner), pathRoom_(pathRoom) {}

bool Win32FileDialog::CanStartIn(const std::string& folder) const {
    // Room for a separator and the terminating zero, which the dialog adds.
    return Utf16FromUtf8(folder).size() + 2 <= MAX_PATH;
}

std::optional<std::string> Win32FileDialog::Show(const FileDialogRequest& request) {
    std::vector<std::string> chosen = Choose(request, false);
    if (chosen.empty()) return std::nullopt;
    return std::move(chosen.front());
}

std::vector<std::string> Win32FileDialog::ShowMany(const FileDialogRequest& request) {
    return Choose(request, request.multiSelect);
}

std::vector<std::string> Win32FileDialog::Choose(const FileDialogRequest& request, bool several) {
    const std::wstring filter = FilterFor(request.fileTypes);
    const std::wstring proposed = Utf16FromUtf8(request.proposedName);
    const std::wstring title = Utf16FromUtf8(request.title.value_or(""));
    const std::wstring folder = Utf16FromUtf8(request.initialDirectory.value_or(""));
    // The dialogs want the extension without its dot.
    std::wstring extension = Utf16FromUtf8(request.defaultExtension.value_or(""));
    if (extension.starts_with(L'.')) extension.erase(0, 1);
    const bool open = request.mode == FileDialogRequest::Mode::Open;

    std::size_t room = std::max(pathRoom_, proposed.size() + 1);
    // Each retry asks for more room than the last, so this ends.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::wstring path(room, L'\0');
        std::copy(proposed.begin(), proposed.end(), path.begin());

        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner_ && IsWindow(owner_) ? owner_ : nullptr;
        dialog.lpstrFilter = request.fileTypes.empty() ? nullptr : filter.c_str();
        dialog.nFilterIndex = request.selectedType >= 0 ? static_cast<DWORD>(request.selectedType) + 1 : 0;
        dialog.lpstrFile = path.data();
        dialog.nMaxFile = static_cast<DWORD>(path.size());
        // A folder the dialog can't take is never handed to it, whoever asked.
        dialog.lpstrInitialDir =
            request.initialDirectory && CanStartIn(*request.initialDirectory) ? folder.c_str() : nullptr;
        dialog.lpstrTitle = request.title ? title.c_str() : nullptr;
        dialog.lpstrDefExt = request.defaultExtension ? extension.c_str() : nullptr;
        dialog.Flags = FlagsFor(request);
        if (open && several) dialog.Flags |= OFN_ALLOWMULTISELECT;

        if (open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog)) return ChosenPaths(path, dialog.nFileOffset);
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL) return {};  // cancelled, or failed
        // The room the chosen path needs, in characters, is in the buffer's first two bytes.
        const std::size_t needed = static_cast<std::uint16_t>(path[0]);
        room = std::max(needed + 1, room * 2);
    }
    return {};
}

}  // namespace morvane
