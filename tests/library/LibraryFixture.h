// What the library tests and the library fuzz seeds share: masters of every
// type a library holds, a sample library with texts in two fonts and an
// icon per item, and the library stored and read on both archives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ArchiveBitmap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/VectorPictureMF.h"
#include "library/Library.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

namespace libtest {

// The font ids the sample's texts use, and one its table holds unused.
constexpr WORD kFontA = 3;
constexpr WORD kFontB = 5;
constexpr WORD kFontUnused = 9;

// A path shape with a text of two runs in fonts kFontA and kFontB.
inline std::unique_ptr<CPaint> NewTextShape(const char* pszText)
{
    auto pShape = std::make_unique<CShape>();
    CTextBlock* pBlock = pShape->GetTextBlock(0);
    pBlock->SetText(pszText, nullptr);
    pBlock->RemoveAllCharacterRuns();
    const int32_t nLength = static_cast<int32_t>(CString(pszText).GetLength());
    const std::pair<int32_t, WORD> runs[] = {{nLength / 2, kFontA}, {nLength, kFontB}};
    for (const auto& [nEnd, nFont] : runs) {
        auto pRun = std::make_unique<CCharacterRun>();
        pRun->m_nEnd = nEnd;
        pRun->Font.SetValue(nFont);
        pBlock->GetCharacterRuns().push_back(std::move(pRun));
    }
    return pShape;
}

// A master of the type; the path shape carries a text.
inline std::unique_ptr<CPaint> NewMaster(int nType)
{
    switch (nType) {
    case SHAPE_GROUP:
        return std::make_unique<CGroup>();
    case SHAPE_PATH:
        return NewTextShape("Topic");
    case SHAPE_RASTER:
        return std::make_unique<CRasterPicture>();
    case SHAPE_CONNECTOR:
        return std::make_unique<CSmartConnector>();
    case SHAPE_METAFILE:
        return std::make_unique<CVectorPictureMF>();
    default:
        return nullptr;
    }
}

inline CLibraryItem* AddItem(CLibrary& library, const char* pszName, const char* pszText,
                             std::unique_ptr<CPaint> pShape)
{
    auto pItem = std::make_unique<CLibraryItem>();
    pItem->m_strName = pszName;
    pItem->m_strText = pszText;
    pItem->SetShape(std::move(pShape));
    return library.AddItem(std::move(pItem));
}

// A 29 × 29 icon of one colour with a black square (its transparent part)
// in the top-left corner.
inline void AddIcon(CLibrary& library, COLORREF colour)
{
    const int n = CLibrary::kIconSize;
    std::vector<uint32_t> pixels(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool bHole = x < 5 && y < 5;
            pixels[static_cast<size_t>(y * n + x)] =
                bHole ? 0u : (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        }
    }
    CBitmap icon;
    icon.CreateBitmap(n, n, 1, 32, pixels.data());
    ImageList_AddMasked(library.GetImageList()->GetSafeHandle(), icon, RGB(0, 0, 0));
}

// A library named "Sample" with four descriptions, the given masters (item
// i named "Item<i>") each with an icon, and a font table naming kFontA,
// kFontB and kFontUnused.
inline void FillLibrary(CLibrary& library, const std::vector<int>& types)
{
    library.m_strName = "Sample";
    const char* descriptions[] = {"First", "Second", "", "Fourth"};
    for (int i = 0; i < CLibrary::kDescriptionCount; ++i)
        library.m_strDescriptions[i] = descriptions[i];
    int i = 0;
    for (int nType : types) {
        const std::string strName = "Item" + std::to_string(i);
        const std::string strText = "Text of item " + std::to_string(i);
        AddItem(library, strName.c_str(), strText.c_str(), NewMaster(nType));
        AddIcon(library, RGB(200, 40 * (i % 6), 30));
        ++i;
    }
    CFontFace face;
    face.Set("Verdana", 0, 0);
    library.GetFontTable().InsertEntry(kFontA, face);
    face.Set("Georgia", 204, 0);
    library.GetFontTable().InsertEntry(kFontB, face);
    face.Set("Unused Face", 0, 0);
    library.GetFontTable().InsertEntry(kFontUnused, face);
}

inline std::string FileBytes(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A library file as an older writer left it: nItems empty group masters
// named "item" and an icon strip of nWidth x nHeight pixels (none when
// nWidth is 0), which need not fit the items.
inline std::string LibraryWithStrip(int nItems, int nWidth, int nHeight)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    ar.WriteInt(37);
    for (const char* psz : {"Strips", "", "", "", ""})
        ArchiveWriteString(ar, psz);
    ar.WriteInt(nItems);
    for (int i = 0; i < nItems; ++i) {
        ArchiveWriteString(ar, "item");
        ArchiveWriteString(ar, "");
        ar.WriteInt(SHAPE_GROUP);
        CGroup group;
        group.Serialize(ar, 37);
    }
    CBitmap strip;
    if (nWidth > 0) {
        std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0x00FF8000u);
        strip.CreateBitmap(nWidth, nHeight, 1, 32, pixels.data());
    }
    WriteBitmap(ar, strip);
    CFontTable fonts;
    fonts.Serialize(ar);
    ar.Close();
    return FileBytes(file);
}

// The library's engine-stream record at the version's layout.
inline std::string Store(CLibrary& library, int nVersion = CLibrary::kFileVersion)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    library.SerializeAtVersion(ar, nVersion);
    ar.Close();
    return FileBytes(file);
}

inline std::string StoreNative(CLibrary& library, int nVersion = CLibrary::kFileVersion)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    library.SerializeNativeAtVersion(ar, nVersion);
    ar.Close();
    return FileBytes(file);
}

// Reads the bytes into the library; the archive's exceptions pass. Answers
// the bytes left unread.
inline uint64_t Load(CLibrary& library, const std::string& bytes)
{
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CArchiveEx ar(&file, CArchiveEx::load);
    library.Serialize(ar);
    const uint64_t nLeft = ar.GetRemaining();
    ar.Close();
    return nLeft;
}

inline void LoadNative(CLibrary& library, const std::string& bytes)
{
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    library.SerializeNative(ar);
    ar.Close();
}

}  // namespace libtest
