#include "win32/win32_file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdint>
#include <string>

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

}  // namespace

Win32FileDialog::Win32FileDialog(HWND owner, std::size_t pathRoom) : owner_(owner), pathRoom_(pathRoom) {}

bool Win32FileDialog::CanStartIn(const std::string& folder) const {
    // Room for a separator and the terminating zero, which the dialog adds.
    return Utf16FromUtf8(folder).size() + 2 <= MAX_PATH;
}

std::optional<std::string> Win32FileDialog::Show(const FileDialogRequest& request) {
    const std::wstring filter = FilterFor(request.fileTypes);
    const std::wstring proposed = Utf16FromUtf8(request.proposedName);
    const std::wstring title = Utf16FromUtf8(request.title.value_or(""));
    const std::wstring folder = Utf16FromUtf8(request.initialDirectory.value_or(""));
    // The dialogs want the extension without its dot.
    std::wstring extension = Utf16FromUtf8(request.defaultExtension.value_or(""));
    if (extension.starts_with(L'.')) extension.erase(0, 1);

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

        const bool open = request.mode == FileDialogRequest::Mode::Open;
        if (open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog)) {
            path.resize(path.find(L'\0'));
            if (path.empty()) return std::nullopt;
            return Utf8FromUtf16(path);
        }
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL) return std::nullopt;  // cancelled, or failed
        // The room the chosen path needs, in characters, is in the buffer's first two bytes.
        const std::size_t needed = static_cast<std::uint16_t>(path[0]);
        room = std::max(needed + 1, room * 2);
    }
    return std::nullopt;
}

}  // namespace morvane
