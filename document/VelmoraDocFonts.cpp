// CVelmoraDoc's font list at the document's border: the font map of what is
// saved or copied, the list rebuilt around the fonts of a file that was read,
// fonts of shapes brought in from elsewhere, and the application's font-name
// combo, which learns the faces the documents use but the machine lacks.
#include <memory>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "document/AppServices.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/IdMap.h"
#include "engine/render/FontTable.h"

namespace {

CFontCombo* FindFontNameCombo()
{
    CAppServices* pApp = GetAppServices();
    CFontCombo* pCombo = pApp != nullptr ? pApp->GetFontNameCombo() : nullptr;
    // A combo whose window is gone lists nothing to merge with.
    return pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr ? pCombo : nullptr;
}

// Whether the item was added for a document because the machine lacks it.
bool IsAddedForDocument(const CFontDesc* pDesc)
{
    return pDesc != nullptr && (pDesc->m_dwFlags & CFontDesc::kNotInstalled) != 0;
}

// The face of combo item k: its text, cut to a face name's 32 bytes, with
// the description's charset (0 for an item without one) and its
// not-installed mark.
CFontFace MakeComboFace(const CFontCombo& combo, int k)
{
    CString strName;
    combo.GetLBText(k, strName);
    const CFontDesc* pDesc = combo.GetDesc(k);
    CFontFace face;
    face.Set(strName, pDesc != nullptr ? pDesc->m_nCharSet : 0, IsAddedForDocument(pDesc) ? 1 : 0);
    return face;
}

}  // namespace

void CVelmoraDoc::CollectUsedFonts(CFontTable& table) const
{
    const std::vector<CFontFace>& fonts = *m_Drawing.GetFontList();
    for (int nPage = 0; nPage < m_Drawing.GetPageCount(); ++nPage) {
        const CPage* pPage = m_Drawing.GetPage(nPage);
        const CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot == nullptr)
            continue;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
            if (CPaint* pShape = pRoot->GetMember(i))
                pShape->CollectFonts(table, fonts);
        }
    }
    const int nDefault = m_Drawing.GetDefaultCharacterFormat()->Font.GetValue();
    if (nDefault >= 0 && nDefault < static_cast<int>(fonts.size()))
        table.InsertEntry(static_cast<WORD>(nDefault), fonts[static_cast<size_t>(nDefault)]);
}

void CVelmoraDoc::RemapFonts(const CIdMap& map)
{
    for (int nPage = 0; nPage < m_Drawing.GetPageCount(); ++nPage) {
        CPage* pPage = m_Drawing.GetPage(nPage);
        CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot == nullptr)
            continue;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
            if (CPaint* pShape = pRoot->GetMember(i))
                pShape->RemapFonts(map);
        }
    }
    CIntCell& font = m_Drawing.GetDefaultCharacter()->Font;
    int32_t nNew = 0;
    if (map.Lookup(font.GetValue(), &nNew))
        font.SetValue(nNew);
}

int CVelmoraDoc::ImportFontMap(const std::vector<CPaint*>& shapes, const CFontTable* pTable)
{
    if (pTable == nullptr)
        return 0;
    const std::vector<CFontFace>& fonts = *m_Drawing.GetFontList();
    CIdMap map;
    for (int n = 0; n < pTable->GetSize(); ++n) {
        const CFontEntry* pEntry = pTable->GetAt(n);
        if (pEntry == nullptr)
            continue;
        const int nID = pEntry->GetID();
        const CFontFace& face = pEntry->GetFace();
        // The face keeps its index when the list holds it there already.
        int nIndex = nID;
        if (nID >= static_cast<int>(fonts.size()) || !fonts[static_cast<size_t>(nID)].IsEqual(face))
            nIndex = m_Drawing.FindFont(face.GetName(), face.GetCharSet());
        // A face the drawing lacks joins its list: text never points at
        // no font.
        if (nIndex < 0)
            nIndex = m_Drawing.AppendFont(face);
        if (nIndex != nID)
            map.SetAt(nID, nIndex);
    }
    if (map.GetSize() > 0) {
        for (CPaint* pShape : shapes) {
            if (pShape != nullptr)
                pShape->RemapFonts(map);
        }
    }
    return 1;
}

int CVelmoraDoc::AddFontsToFontCombo(CFontTable& table)
{
    CFontCombo* pCombo = FindFontNameCombo();
    if (pCombo == nullptr)
        return 0;
    for (int n = 0; n < table.GetSize(); ++n) {
        CFontEntry* pEntry = table.GetAt(n);
        if (pEntry == nullptr)
            continue;
        CFontFace& face = pEntry->GetFace();
        const CString strName = face.GetName();
        const int nFound = pCombo->FindFontName(strName, face.GetCharSet());
        if (nFound >= 0) {
            // An item that some document added is listed but still missing
            // from the machine.
            CFontDesc* pDesc = pCombo->GetDesc(nFound);
            face.m_nPitchAndFamily = IsAddedForDocument(pDesc) ? 1 : 0;
            if (pDesc != nullptr)
                pDesc->m_dwFlags |= CFontDesc::kUsedByDocument;
            continue;
        }
        // The machine lacks the face: the combo lists it for every document
        // from now on, with the charset number as its text, and owns the
        // description.
        face.m_nPitchAndFamily = 1;
        const int nItem = pCombo->AddString(strName);
        if (nItem < 0)
            continue;
        CString strCharSet;
        strCharSet.Format("%d", face.GetCharSet());
        pCombo->SetItemDataPtr(nItem, new CFontDesc(strCharSet, face.GetCharSet(), CFontDesc::kNotInstalled));
    }
    return 1;
}

int CVelmoraDoc::FindOrAddFont(const CString& strName, BYTE nCharSet)
{
    if (strName.IsEmpty())
        return -1;
    // Looked up as the list keeps it (32 bytes at most), so that a long name
    // is added once.
    CFontFace face;
    face.Set(strName, nCharSet, 0);
    const int nFont = m_Drawing.FindFont(face.GetName(), nCharSet);
    if (nFont >= 0)
        return nFont;
    CFontTable table;
    table.AppendEntry(0, face);
    AddFontsToFontCombo(table);
    // With the combo's mark of a face the machine lacks.
    return m_Drawing.AppendFont(table.GetAt(0)->GetFace());
}

void CVelmoraDoc::MergeFontTable(CFontTable& table)
{
    CFontCombo* pCombo = FindFontNameCombo();
    if (pCombo == nullptr)
        return;
    // Text editing leaves its marks on the items it found; only the faces
    // of this table may be passed over below.
    const int nItems = pCombo->GetCount();
    for (int k = 0; k < nItems; ++k) {
        if (CFontDesc* pDesc = pCombo->GetDesc(k))
            pDesc->m_dwFlags &= ~CFontDesc::kUsedByDocument;
    }
    AddFontsToFontCombo(table);

    std::vector<CFontFace>& fonts = *m_Drawing.GetFontList();
    const int nEntries = table.GetSize();
    int i = 0;
    int j = static_cast<int>(fonts.size());
    auto idOf = [&](int n) { return n < nEntries ? static_cast<int>(table.GetAt(n)->GetID()) : -1; };
    int nNext = idOf(0);
    CIdMap placed;  // the ids given an index so far
    const int nCount = pCombo->GetCount();
    for (int k = 0; k < nCount; ++k) {
        // The file's faces land at their own indexes as the list reaches
        // them.
        while (j == nNext) {
            fonts.push_back(table.GetAt(i)->GetFace());
            placed.SetAt(nNext, j);
            ++j;
            ++i;
            nNext = idOf(i);
        }
        CFontDesc* pDesc = pCombo->GetDesc(k);
        const DWORD dwFlags = pDesc != nullptr ? pDesc->m_dwFlags : 0;
        if (dwFlags & (CFontDesc::kUsedByDocument | CFontDesc::kNotInstalled)) {
            // A face of the file, placed by its id, or one added for some
            // document, which only documents using it list.
            pDesc->m_dwFlags &= ~CFontDesc::kUsedByDocument;
            continue;
        }
        fonts.push_back(MakeComboFace(*pCombo, k));
        ++j;
    }

    // What the combo did not reach goes to the end and is renumbered. Of
    // two entries with one id (a damaged file) the text follows the first.
    CIdMap map;
    for (; i < nEntries; ++i) {
        const CFontEntry* pEntry = table.GetAt(i);
        fonts.push_back(pEntry->GetFace());
        const int nID = pEntry->GetID();
        const int nIndex = static_cast<int>(fonts.size()) - 1;
        if (nIndex != nID && !placed.Lookup(nID, nullptr))
            map.SetAt(nID, nIndex);
        placed.SetAt(nID, nIndex);
    }
    if (map.GetSize() > 0)
        RemapFonts(map);
}

void CVelmoraDoc::MergeFontCombo(CFontCombo* pCombo)
{
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    std::vector<CFontFace>& fonts = *m_Drawing.GetFontList();
    const int nItems = pCombo->GetCount();
    for (int k = 0; k < nItems; ++k) {
        const CFontFace face = MakeComboFace(*pCombo, k);
        const int nIndex = m_Drawing.FindFont(face.GetName(), face.GetCharSet());
        if (nIndex >= 0)
            fonts[static_cast<size_t>(nIndex)].m_nPitchAndFamily = face.m_nPitchAndFamily;
        else
            fonts.push_back(face);
    }
}
