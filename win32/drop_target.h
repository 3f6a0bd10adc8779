#pragma once
// Files dragged onto a window from the shell, through OLE's drag and drop: the
// pointer shows whether the window would take what is dragged, and a drop hands
// the items over. What is no file on this machine (a web address, text) arrives as
// an item without a local path.

#include <windows.h>

#include <ole2.h>

#include <atomic>
#include <functional>
#include <vector>

#include "app/dropped_files.h"

namespace morvane {

// The items a drag carries.
std::vector<DroppedItem> DroppedItemsOf(IDataObject* data);

class DropTarget final : public IDropTarget {
public:
    // Asked whether a drag would be taken (drop false) and to take a drop (drop true).
    using Handler = std::function<bool(const std::vector<DroppedItem>& items, bool drop)>;
    explicit DropTarget(Handler handler);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

private:
    ~DropTarget() = default;  // through Release only

    std::atomic<ULONG> references_{1};
    Handler handler_;
    bool wouldTake_ = false;
};

}  // namespace morvane
