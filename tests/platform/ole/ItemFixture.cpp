// Helpers of the item tests (ItemFixture.h).
#include "tests/platform/ole/ItemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"

namespace itemtest {

// Gives the item tests a document that owns its items and, on request, a root storage, and builds
// the data items are made from. The block builders assemble clipboard structures as byte strings,
// so a test can cut or overwrite a field before the bytes go into global memory. CreateFromSource
// runs the whole path: it fills a new data source, attaches a data object to it and has the item
// read from there.
TestItemDocument::TestItemDocument(bool bStorage)
{
    if (bStorage)
        StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &m_pRoot);
}

TestItemDocument::~TestItemDocument()
{
    // The loop ends only if deleting an item takes it out of items, which is RemoveItem's work.
    // The root storage outlives the items, which can reach it through GetRootStorage.
    while (!items.empty())
        delete items.back();
    if (m_pRoot != nullptr)
        m_pRoot->Release();
}

void TestItemDocument::RemoveItem(COleClientItem* pItem)
{
    items.erase(std::remove(items.begin(), items.end(), pItem), items.end());
}

std::vector<std::string> TestItemDocument::Elements() const
{
    std::vector<std::string> names;
    IEnumSTATSTG* pEnum = nullptr;
    if (m_pRoot == nullptr || FAILED(m_pRoot->EnumElements(0, nullptr, 0, &pEnum)))
        return names;
    STATSTG stat{};
    while (pEnum->Next(1, &stat, nullptr) == S_OK) {
        std::string name = platform::Utf16ToUtf8(stat.pwcsName);
        if (stat.type == STGTY_STORAGE)
            name += '/';
        names.push_back(name);
        CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
    return names;
}

CLIPFORMAT EmbedSource()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_EMBEDSOURCE_NAME));
}

CLIPFORMAT ObjectDescriptor()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CF_OBJECTDESCRIPTOR_NAME));
}

std::string U32(uint32_t value)
{
    std::string s(4, '\0');
    // Lowest byte first, whatever the host's byte order: 500 is 0x1F4 and gives F4 01 00 00.
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(value >> (8 * i));
    return s;
}

std::string DropFiles(const std::vector<std::string>& names, bool bWide)
{
    // Five 4-byte fields make the 20-byte header. The first is the offset of the names, the last
    // tells wide names from 8-bit ones.
    std::string block = U32(20) + U32(0) + U32(0) + U32(0) + U32(bWide ? 1 : 0);
    for (const std::string& name : names) {
        for (unsigned char c : name) {
            // Widening just adds a zero byte and decodes no UTF-8, so wide names have to be ASCII.
            block += static_cast<char>(c);
            if (bWide)
                block += '\0';
        }
        block += bWide ? std::string(2, '\0') : std::string(1, '\0');
    }
    block += bWide ? std::string(2, '\0') : std::string(1, '\0');
    return block;
}

std::string Descriptor(const std::string& strTypeName, int cx, int cy)
{
    std::string names;
    for (unsigned char c : strTypeName)
        names += std::string(1, static_cast<char>(c)) + '\0';
    if (!strTypeName.empty())
        names += std::string(2, '\0');
    // The fixed part is 52 bytes, and the UTF-16 name with its zero follows it. "Sketch" takes 14
    // bytes, so the size field says 66 and the name offset, at byte 44, says 52; without a name
    // they are 52 and 0.
    std::string block = U32(static_cast<uint32_t>(52 + names.size())) + std::string(16, '\0') + U32(1)
        + U32(static_cast<uint32_t>(cx)) + U32(static_cast<uint32_t>(cy)) + U32(0) + U32(0) + U32(0)
        + U32(strTypeName.empty() ? 0 : 52) + U32(0);
    return block + names;
}

HENHMETAFILE RedPicture()
{
    const RECT frame = {0, 0, 4000, 2000};
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    // With no pen the fill ends one pixel short at the right and bottom, hence 152 x 77 for 151 x
    // 76.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    // The frame at 96 dpi: 151 x 76 pixels.
    Rectangle(hdc, 0, 0, 152, 77);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    return CloseEnhMetaFile(hdc);
}

HGLOBAL RedMetaFilePict()
{
    HENHMETAFILE hemf = RedPicture();
    const UINT n = GetWinMetaFileBits(hemf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    std::vector<BYTE> bytes(n);
    GetWinMetaFileBits(hemf, n, bytes.data(), MM_ANISOTROPIC, nullptr);
    DeleteEnhMetaFile(hemf);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(h)) =
        METAFILEPICT{MM_ANISOTROPIC, 4000, 2000, SetMetaFileBitsEx(n, bytes.data())};
    GlobalUnlock(h);
    return h;
}

std::string RedDib()
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = 8;
    header.biHeight = 4;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::string dib(reinterpret_cast<const char*>(&header), sizeof(header));
    // A row is 8 x 3 = 24 bytes, already a multiple of four, so it needs no padding; the block is
    // 40 + 96 = 136 bytes.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            dib += std::string("\x00\x00\xff", 3);  // blue, green, red
    return dib;
}

COleDataSource* SourceWith(CLIPFORMAT cf, HGLOBAL hGlobal)
{
    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(cf, hGlobal);
    return pSource;
}

void CacheEnhMetaFile(COleDataSource* pSource, HENHMETAFILE hemf)
{
    STGMEDIUM medium{};
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = hemf;
    pSource->CacheData(CF_ENHMETAFILE, &medium);
}

void CreateFromSource(COleClientItem& item, const std::function<void(COleDataSource*)>& fill)
{
    auto* pSource = new COleDataSource;
    fill(pSource);
    COleDataObject data;
    // FALSE leaves the reference with pSource, so the data object lets go first and
    // InternalRelease then drops the only reference.
    data.Attach(pSource->GetDataObject(), FALSE);
    ASSERT_TRUE(item.CreateFromData(&data));
    data.Release();
    pSource->InternalRelease();
}

}  // namespace itemtest
