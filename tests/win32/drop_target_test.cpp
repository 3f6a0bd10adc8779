// Files dragged onto the window from the shell: what a drag carries, the pointer it
// gets (take or no-drop) and what a drop hands over.
#include "win32/drop_target.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/utf16_text.h"

namespace morvane {
namespace {

// What the shell hands over for dragged files: CF_HDROP with their paths; or, for
// anything else (a web address), no CF_HDROP at all.
class DraggedData final : public IDataObject {
public:
    // Holds the paths in drag order; with files false it offers no CF_HDROP, standing for a drag
    // of something other than files, such as a web address.
    explicit DraggedData(std::vector<std::wstring> paths, bool files = true)
        : paths_(std::move(paths)), files_(files) {}

    // Answers only for IUnknown and IDataObject, handing back this same object; any other
    // interface gets null and E_NOINTERFACE, as COM requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }  // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // Builds a fresh CF_HDROP block on each call: a DROPFILES header, then the wide paths each
    // ending in a null, then one more null closing the list. For paths a and bc the names are a,
    // null, b, c, null, null, which is six wide characters, so the block is sizeof(DROPFILES) plus
    // 12 bytes. pUnkForRelease is null, so the receiver frees the memory itself.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        // Refused unless files are offered, the format is CF_HDROP and the caller accepts an
        // HGLOBAL medium.
        if (!files_ || format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
        std::wstring names;
        for (const std::wstring& path : paths_) names += path + L'\0';
        names += L'\0';
        const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        // pFiles is the offset of the name list from the start of the block, right after the
        // header; fWide marks the names as UTF-16.
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Checks only the clipboard format, so it agrees with GetData on which drags carry files.
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return files_ && format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::vector<std::wstring> paths_;
    bool files_;
};

class DropTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / std::filesystem::path(u8"拖放 测试");
        std::filesystem::create_directories(folder / L"子文件夹");
        file = folder / std::filesystem::path(u8"号码.txt");
        std::ofstream(file) << "12345";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder, file;
};

// SetUp put both a file and a folder on disk, so the first item is known as a file and the second
// as a folder.
TEST_F(DropTargetTest, ADragCarriesItsFilesAndFoldersOrSomethingElse) {
    DraggedData both({file.wstring(), (folder / L"子文件夹").wstring()});
    const std::vector<DroppedItem> items = DroppedItemsOf(&both);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].localPath, Utf8FromUtf16(file.wstring()));
    EXPECT_FALSE(items[0].folder);
    EXPECT_TRUE(items[1].folder);

    // A drag with no CF_HDROP still yields one item, with no local path, so the caller can turn it
    // away.
    DraggedData address({}, false);
    const std::vector<DroppedItem> other = DroppedItemsOf(&address);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_FALSE(other[0].localPath);
}

TEST_F(DropTargetTest, ThePointerSaysWhetherTheDropWouldBeTakenAndADropHandsItOver) {
    std::vector<DroppedItem> handed;
    // The callback is asked on enter, move and drop, with drop true only for the drop, and its
    // answer decides the pointer; items are recorded only on the drop, so handed stays empty while
    // hovering.
    auto* target = new DropTarget([&handed](const std::vector<DroppedItem>& items, bool drop) {
        if (drop) handed = items;
        // As the window takes them: anything of this machine's, nothing else.
        return std::ranges::all_of(items, [](const DroppedItem& item) { return item.localPath.has_value(); });
    });
    DraggedData address({}, false);
    const std::filesystem::path second = folder / std::filesystem::path(u8"名单.txt");
    std::ofstream(second) << "67890";
    DraggedData several({second.wstring(), (folder / L"子文件夹").wstring(), file.wstring()});
    // Both copy and move are offered; the target narrows the answer to copy when it would take the
    // drop.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The address drag has no local path, so the callback returns false and the pointer shows
    // no-drop.
    target->DragEnter(&address, 0, {0, 0}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    target->DragLeave();
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(&several, 0, {0, 0}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // DragOver carries no data object, so the target must keep what it learned at DragEnter to
    // answer copy again.
    target->DragOver(0, {1, 1}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_TRUE(handed.empty());
    target->Drop(&several, 0, {1, 1}, &effect);
    // Every item, in the drag's order, each folder known as one.
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[0].localPath, Utf8FromUtf16(second.wstring()));
    EXPECT_FALSE(handed[0].folder);
    EXPECT_TRUE(handed[1].folder);
    EXPECT_EQ(handed[2].localPath, Utf8FromUtf16(file.wstring()));
    // The target was made with new; this drops the test's reference instead of deleting it
    // directly.
    target->Release();
}

}  // namespace
}  // namespace morvane
