/*
 * Turns an OLE data object into dropped items and answers OLE's drag calls for a window.
 * DroppedItemsOf reads the shell's file list into UTF-8 paths, each marked as a folder or not;
 * data without that list yields one item with no path. DragEnter asks the handler with drop false
 * and keeps the answer, which each DragOver repeats. Drop asks again with drop true, and DragLeave
 * or Drop clears the kept answer.
 */
#include "win32/drop_target.h"

#include <shellapi.h>

#include <string>

#include "io/utf16_text.h"

namespace morvane {

namespace {

// The file is copied in the sense that the source keeps it; nothing is moved.
DWORD EffectFor(bool take) { return take ? DROPEFFECT_COPY : DROPEFFECT_NONE; }

}  // namespace

std::vector<DroppedItem> DroppedItemsOf(IDataObject* data) {
    std::vector<DroppedItem> items;
    if (!data) return items;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) {
        items.emplace_back();  // something, but no file of this machine
        return items;
    }
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    if (drop) {
        // An index of 0xFFFFFFFF asks for the number of files rather than a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length comes back without the terminator, so a 10-character path gets an 11-wide
            // buffer and is resized back to 10.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            const DWORD attributes = GetFileAttributesW(path.c_str());
            DroppedItem item;
            item.localPath = Utf8FromUtf16(path);
            // A path whose attributes cannot be read counts as no folder.
            item.folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
            items.push_back(std::move(item));
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return items;
}

// The count starts at 1, so the creator holds the first reference.
DropTarget::DropTarget(Handler handler) : handler_(std::move(handler)) {}

HRESULT DropTarget::QueryInterface(REFIID id, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return ++references_; }

ULONG DropTarget::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    // With no handler, every drag is refused.
    wouldTake_ = handler_ && handler_(DroppedItemsOf(data), false);
    *effect = EffectFor(wouldTake_);
    return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    *effect = EffectFor(wouldTake_);
    return S_OK;
}

HRESULT DropTarget::DragLeave() {
    wouldTake_ = false;
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    const bool taken = handler_ && handler_(DroppedItemsOf(data), true);
    *effect = EffectFor(taken);
    wouldTake_ = false;
    return S_OK;
}

}  // namespace morvane
