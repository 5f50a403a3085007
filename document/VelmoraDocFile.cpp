// CVelmoraDoc: the native file's content: the header with its version and
// magic, the pages with their root groups, the measure unit, the view and
// print settings, the two display switches and the drawing settings. The
// class library's form of the same content is VelmoraDocArchive.cpp.
#include "document/VelmoraDoc.h"

#include <new>

#include "document/MapViewBase.h"
#include "document/NativeFile.h"
#include "document/PackedPrint.h"
#include "document/Page.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/FontTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"

namespace {

// The page count is checked before anything is destroyed or allocated: no
// page record is shorter than its three ints and the root's smallest record,
// and no document holds more pages than this.
constexpr int32_t kMaxPages = 100000;
constexpr DWORD kMinPageRecordBytes = 16;

// Runs one guarded step of a load: loadOk, or why it failed.
template <class Step>
CVelmoraDoc::LoadError RunLoadStep(Step step)
{
    try {
        step();
        return CVelmoraDoc::loadOk;
    } catch (const CMemoryException&) {
        return CVelmoraDoc::loadNoMemory;
    } catch (const std::bad_alloc&) {
        return CVelmoraDoc::loadNoMemory;
    } catch (const CException&) {
        return CVelmoraDoc::loadDamaged;
    } catch (const std::exception&) {
        return CVelmoraDoc::loadDamaged;
    }
}

}  // namespace

// --- What a save writes besides the pages ---

CMapViewBase* CVelmoraDoc::ChooseFileView(CViewContext*& pContext) const
{
    // Page by page, view by view: the first view that shows a page's root
    // wins and lends its context; else the last map view met.
    pContext = nullptr;
    CMapViewBase* pChosen = nullptr;
    const int nViews = GetViewCount();
    for (int nPage = 0; nPage < m_Drawing.GetPageCount(); ++nPage) {
        CGroup* pRoot = m_Drawing.GetPage(nPage)->GetRootGroup();
        for (int i = 0; i < nViews; ++i) {
            CMapViewBase* pView = GetMapView(i);
            if (pView == nullptr)
                continue;
            pChosen = pView;
            if (pRoot != nullptr && pView->GetRootShape() == pRoot) {
                pContext = pView->GetViewContext();
                return pChosen;
            }
        }
    }
    for (int i = 0; i < nViews; ++i)
        if (CMapViewBase* pView = GetMapView(i))
            pChosen = pView;
    return pChosen;
}

CLoadedViewSettings CVelmoraDoc::GetViewSettingsToStore() const
{
    // Without a map view the record's defaults are written: those a reader
    // gives a file too old to have them.
    CLoadedViewSettings settings;
    CViewContext* pContext = nullptr;
    if (CMapViewBase* pView = ChooseFileView(pContext))
        pView->GetFileViewSettings(settings);
    CPackedPrint print;
    print.nPageOrder = m_PrintPageOrder;
    print.nAlign = m_PrintAlign;
    print.nOrientation = m_PrintOrientation;
    print.nPrintSize = m_Drawing.GetPrintSize();
    print.nSizeCount = m_Drawing.GetPrintSizeCount();
    print.nCutMarks = m_PrintCutMarks;
    print.nScale = m_PrintScale;
    settings.dPackedPrint = PackPrintSettings(print);
    settings.dPrintMargin = PackPrintMargin(m_PrintMargin);
    return settings;
}

void CVelmoraDoc::ApplyPrintSettings(const CLoadedViewSettings& settings)
{
    CPackedPrint print;
    if (UnpackPrintSettings(settings.dPackedPrint, print)) {
        m_Drawing.SetPrintSize(print.nPrintSize);
        m_Drawing.SetPrintSizeCount(print.nSizeCount);
    }
    // Without stored settings the defaults; the drawing's print sizing stays.
    m_PrintPageOrder = static_cast<BYTE>(print.nPageOrder);
    m_PrintAlign = static_cast<BYTE>(print.nAlign);
    m_PrintOrientation = static_cast<BYTE>(print.nOrientation);
    m_PrintCutMarks = static_cast<BYTE>(print.nCutMarks);
    m_PrintScale = static_cast<short>(print.nScale);
    m_PrintMargin = UnpackPrintMargin(settings.dPrintMargin);
}

void CVelmoraDoc::DiscardLoadedContent(LoadError why)
{
    m_LoadError = why;
    m_Drawing.DeleteAllPages();
    m_pLoadedViewSettings.reset();
    // A view context must not keep a page that is gone.
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (CViewContext* pContext = pView != nullptr ? pView->GetViewContext() : nullptr)
            pContext->SetPage(nullptr);
    }
}

// --- Storing ---

int CVelmoraDoc::SerializeContent(CArchiveEx& ar)
{
    if (ar.IsStoring()) {
        StoreContent(ar, kNativeFileVersion);
        return 1;
    }
    return LoadContent(ar);
}

void CVelmoraDoc::StoreContent(CArchiveEx& ar, int nVersion)
{
    if (ar.m_pDocument == nullptr)
        ar.m_pDocument = this;
    CFontTable fonts;
    CollectUsedFonts(fonts);
    // Unlike the class library's documents, no same-as-load flag exists
    // here for the embedded items to read: nothing to clear and restore.

    ar.WriteInt(nVersion);
    if (nVersion >= kNativeColorFormatVersion)
        ar.WriteInt(0);  // colour format: one COLORREF per palette entry
    if (nVersion >= kNativeMagicVersion) {
        ar.WriteInt(kNativeHeaderWord2);
        ar.WriteUInt(kNativeMagic1);
        ar.WriteUInt(kNativeMagic2);
    }

    ar.WriteInt(m_Drawing.GetPageCount());
    CViewContext* pContext = nullptr;
    ChooseFileView(pContext);
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        CPage* pPage = m_Drawing.GetPage(i);
        ar.WriteInt(pPage->GetPageNumber());
        ArchiveWriteString(ar, pPage->GetName());
        ar.WriteInt(pPage->GetIdCounter());
        CGroup* pRoot = pPage->GetRootGroup();
        if (pRoot == nullptr) {
            // A page always has a root; should one be missing, an empty
            // group keeps the file readable.
            CGroup empty;
            empty.Serialize(ar, nVersion);
            continue;
        }
        // Without a view on any page the roots keep the context they have:
        // saving does not change the document.
        if (pContext != nullptr)
            pRoot->SetViewContext(pContext);
        pRoot->Serialize(ar, nVersion);
    }

    ar.WriteInt(m_Drawing.GetMeasureIndex());
    const CLoadedViewSettings settings = GetViewSettingsToStore();
    ar.WriteDouble(settings.dPackedPrint);
    ar.WriteDouble(settings.dPrintMargin);
    ar.WriteDouble(settings.dGridSpacingX);
    ar.WriteDouble(settings.dGridSpacingY);
    ar.WriteDouble(settings.dGridOriginX);
    ar.WriteDouble(settings.dGridOriginY);
    ar.WriteInt(settings.nGridDensityX);
    ar.WriteInt(settings.nGridDensityY);
    if (nVersion >= 21) {
        ar.WriteInt(settings.nNonFixed);
        ar.WriteInt(settings.nFixed);
    }
    if (nVersion >= 15) {
        ar.WriteByte(static_cast<BYTE>(settings.bSnap));
        for (int32_t nOption : settings.SnapOptions)
            ar.WriteByte(static_cast<BYTE>(nOption));
        ar.WriteByte(static_cast<BYTE>(settings.bGlue));
        for (int32_t nOption : settings.GlueOptions)
            ar.WriteByte(static_cast<BYTE>(nOption));
    }
    if (nVersion >= 12) {
        ar.WriteByte(static_cast<BYTE>(m_bShowGrid));
        ar.WriteByte(static_cast<BYTE>(m_bShowPageBreaks));
    }
    m_Drawing.SerializeSettings(ar, nVersion, fonts, 0);
}

// --- Loading ---

int CVelmoraDoc::LoadContent(CArchiveEx& ar)
{
    if (ar.m_pDocument == nullptr)
        ar.m_pDocument = this;
    m_LoadError = loadOk;

    // The header is judged before anything of the document changes.
    int32_t nVersion = 0;
    int32_t nColorFormat = 0;
    int32_t nPages = 0;
    LoadError error = RunLoadStep([&] {
        nVersion = ar.ReadInt();
        if (nVersion < 0 || nVersion > kNativeFileVersion)
            return;
        if (nVersion >= kNativeMagicVersion) {
            nColorFormat = ar.ReadInt();
            ar.ReadInt();  // the second header word: not used
            if (ar.ReadUInt() != kNativeMagic1 || ar.ReadUInt() != kNativeMagic2) {
                nVersion = -1;
                return;
            }
        } else if (nVersion >= kNativeColorFormatVersion) {
            nColorFormat = ar.ReadInt();
        }
        nPages = ar.ReadInt();
    });
    if (error == loadOk && nVersion < 0)
        error = loadNotMap;
    else if (error == loadOk && nVersion > kNativeFileVersion)
        error = loadNewerVersion;
    else if (error == loadOk
             && (nPages < 0 || nPages > kMaxPages
                 || static_cast<DWORD>(nPages) > ar.GetRemaining() / kMinPageRecordBytes))
        error = loadDamaged;
    if (error != loadOk) {
        m_LoadError = error;
        return 0;
    }

    // The pages. What was read so far goes with a failure.
    m_Drawing.DeleteAllPages();
    m_pLoadedViewSettings.reset();
    error = RunLoadStep([&] {
        for (int32_t i = 0; i < nPages; ++i) {
            auto pNew = std::make_unique<CPage>();
            CPage* pPage = pNew.get();
            pPage->SetID(i);
            m_Drawing.AddPage(std::move(pNew));
            pPage->SetRootGroup(NewRootGroup());
            if (pPage->GetRootGroup() == nullptr)
                throw std::bad_alloc();
            pPage->SetPageNumber(ar.ReadInt());
            CString strName;
            ArchiveReadString(ar, strName);
            pPage->SetName(strName);
            pPage->SetIdCounter(ar.ReadInt());
            pPage->GetRootGroup()->Serialize(ar, nVersion);
        }
    });
    if (error != loadOk) {
        DiscardLoadedContent(error);
        return 0;
    }
    m_Drawing.SetNextPageID(nPages);
    // The views' contexts leave the pages that are gone for the new first
    // page.
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (CViewContext* pContext = pView != nullptr ? pView->GetViewContext() : nullptr)
            pContext->SetPage(m_Drawing.GetPage(0));
    }

    // The settings after the pages.
    CFontTable fonts;
    error = RunLoadStep([&] {
        SetUnitsIndex(ar.ReadInt());
        auto pSettings = std::make_unique<CLoadedViewSettings>();
        CLoadedViewSettings& s = *pSettings;
        s.dPackedPrint = ar.ReadDouble();
        s.dPrintMargin = ar.ReadDouble();
        s.dGridSpacingX = ar.ReadDouble();
        s.dGridSpacingY = ar.ReadDouble();
        s.dGridOriginX = ar.ReadDouble();
        s.dGridOriginY = ar.ReadDouble();
        s.nGridDensityX = ar.ReadInt();
        s.nGridDensityY = ar.ReadInt();
        if (nVersion >= 21) {
            s.nNonFixed = ar.ReadInt();
            s.nFixed = ar.ReadInt();
        }
        if (nVersion >= 15) {
            s.bSnap = ar.ReadByte();
            for (int32_t& nOption : s.SnapOptions)
                nOption = ar.ReadByte();
            s.bGlue = ar.ReadByte();
            for (int32_t& nOption : s.GlueOptions)
                nOption = ar.ReadByte();
        }
        ApplyPrintSettings(s);
        m_pLoadedViewSettings = std::move(pSettings);
        if (nVersion >= 12) {
            m_bShowGrid = ar.ReadByte();
            m_bShowPageBreaks = ar.ReadByte();
        }
        m_Drawing.SerializeSettings(ar, nVersion, fonts, nColorFormat);
    });
    if (error != loadOk) {
        DiscardLoadedContent(error);
        return 0;
    }

    MergeFontTable(fonts);
    m_bContentLoaded = 1;
    m_bLoadedFromFile = 1;
    return 1;
}
