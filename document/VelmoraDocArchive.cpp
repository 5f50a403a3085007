// CVelmoraDoc::Serialize: the document's content on the class library's
// archive, the form of the OLE "Contents" stream and the clipboard: the
// native content with five unchecked header ints, the shapes' class-library
// records, every view setting present and the switches as ints; no chunks.
#include <new>

#include "document/MapViewBase.h"
#include "document/NativeFile.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

namespace {

// The bound is inclusive and is checked on loading, before the first page is made, so a damaged
// count of 100001 or -1 is refused instead of driving the page loop.
constexpr int32_t kMaxPages = 100000;

// Nothing in the stream tags or measures these values, so order and width must match
// LoadViewSettings exactly. A field added on one side alone would shift the switches and the
// drawing that follow.
void StoreViewSettings(CArchive& ar, const CLoadedViewSettings& s)
{
    ar << s.dPackedPrint << s.dPrintMargin << s.dGridSpacingX << s.dGridSpacingY << s.dGridOriginX
       << s.dGridOriginY;
    ar << static_cast<int>(s.nGridDensityX) << static_cast<int>(s.nGridDensityY)
       << static_cast<int>(s.nNonFixed) << static_cast<int>(s.nFixed);
    // Each switch takes one byte, so a value outside 0 to 255 would not come back whole.
    ar << static_cast<BYTE>(s.bSnap);
    for (int32_t nOption : s.SnapOptions)
        ar << static_cast<BYTE>(nOption);
    ar << static_cast<BYTE>(s.bGlue);
    for (int32_t nOption : s.GlueOptions)
        ar << static_cast<BYTE>(nOption);
}

void LoadViewSettings(CArchive& ar, CLoadedViewSettings& s)
{
    ar >> s.dPackedPrint >> s.dPrintMargin >> s.dGridSpacingX >> s.dGridSpacingY >> s.dGridOriginX
        >> s.dGridOriginY;
    // Locals of the stored width fix how many bytes are read, whatever the types of the fields
    // they are then assigned to.
    int n[4] = {};
    ar >> n[0] >> n[1] >> n[2] >> n[3];
    s.nGridDensityX = n[0];
    s.nGridDensityY = n[1];
    s.nNonFixed = n[2];
    s.nFixed = n[3];
    BYTE by = 0;
    ar >> by;
    s.bSnap = by;
    for (int32_t& nOption : s.SnapOptions) {
        ar >> by;
        nOption = by;
    }
    ar >> by;
    s.bGlue = by;
    for (int32_t& nOption : s.GlueOptions) {
        ar >> by;
        nOption = by;
    }
}

}  // namespace

// Both directions keep one order: header, page count, pages, measure index, view settings, two
// switches, drawing. The version reaches the shape and drawing readers as a parameter, so it has
// to be settled before the first page.
void CVelmoraDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFontTable fonts;
        CollectUsedFonts(fonts);
        ar << static_cast<int>(kNativeFileVersion) << 0 << static_cast<int>(kNativeHeaderWord2) << 0 << 0;
        ar << m_Drawing.GetPageCount();
        // Only the context matters here; the view returned is ignored. When it stays null, the
        // roots keep the context they have.
        CViewContext* pContext = nullptr;
        ChooseFileView(pContext);
        for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
            CPage* pPage = m_Drawing.GetPage(i);
            ar << static_cast<int>(pPage->GetPageNumber()) << pPage->GetName()
               << static_cast<int>(pPage->GetIdCounter());
            // A page without a root still writes a group record, because the load reads one for
            // every page counted.
            CGroup empty;
            CGroup* pRoot = pPage->GetRootGroup() != nullptr ? pPage->GetRootGroup() : &empty;
            if (pContext != nullptr)
                pRoot->SetViewContext(pContext);
            if (!pRoot->SerializeCells(ar, kNativeFileVersion))
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
        }
        ar << m_Drawing.GetMeasureIndex();
        StoreViewSettings(ar, GetViewSettingsToStore());
        ar << static_cast<int>(m_bShowGrid) << static_cast<int>(m_bShowPageBreaks);
        m_Drawing.Serialize(ar, kNativeFileVersion, fonts);
        return;
    }

    // The five header ints are read and not judged: the embedding's
    // one-page stream says 99 in the first, and its records are today's.
    int nHeader[5] = {};
    for (int& n : nHeader)
        ar >> n;
    // The version is clamped, not refused: 99 becomes kNativeFileVersion and -3 becomes 0.
    int nVersion = nHeader[0];
    if (nVersion < 0)
        nVersion = 0;
    else if (nVersion > kNativeFileVersion)
        nVersion = kNativeFileVersion;
    int nPages = 0;
    ar >> nPages;
    if (nPages < 0 || nPages > kMaxPages)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);

    // The pages are appended to those present (the callers give a new
    // document); a page that cannot be read takes every page with it.
    try {
        for (int i = 0; i < nPages; ++i) {
            auto pNew = std::make_unique<CPage>();
            CPage* pPage = pNew.get();
            // The count is taken before the page is added, so in an empty document the pages get
            // 0, 1, 2. Adding the page before reading it lets DiscardLoadedContent remove a
            // half-read one too.
            pPage->SetID(m_Drawing.GetPageCount());
            m_Drawing.AddPage(std::move(pNew));
            pPage->SetRootGroup(NewRootGroup());
            // A missing root joins the out-of-memory path below.
            if (pPage->GetRootGroup() == nullptr)
                throw std::bad_alloc();
            int nNumber = 0;
            int nCounter = 0;
            CString strName;
            ar >> nNumber >> strName >> nCounter;
            pPage->SetPageNumber(nNumber);
            pPage->SetName(strName);
            pPage->SetIdCounter(nCounter);
            if (!pPage->GetRootGroup()->SerializeCells(ar, nVersion))
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
        }
    } catch (const CMemoryException&) {
        DiscardLoadedContent(loadNoMemory);
        throw;
    } catch (const std::bad_alloc&) {
        DiscardLoadedContent(loadNoMemory);
        AfxThrowMemoryException();
    } catch (const CException&) {
        // The memory handlers must come first, since CMemoryException is itself a CException. What
        // arrives here leaves as a generic archive exception, whatever its first cause.
        DiscardLoadedContent(loadDamaged);
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
    // The next id is only ever raised: after three pages with ids 0 to 2 it is at least 3, and a
    // higher one stays.
    if (m_Drawing.GetNextPageID() < m_Drawing.GetPageCount())
        m_Drawing.SetNextPageID(m_Drawing.GetPageCount());

    // The rest: a failure leaves no half-read document behind either.
    CFontTable fonts;
    try {
        int nMeasure = 0;
        ar >> nMeasure;
        SetUnitsIndex(nMeasure);
        auto pSettings = std::make_unique<CLoadedViewSettings>();
        LoadViewSettings(ar, *pSettings);
        ApplyPrintSettings(*pSettings);
        // The member takes the settings only after they were read completely and the print
        // settings applied.
        m_pLoadedViewSettings = std::move(pSettings);
        int nGrid = 0;
        int nBreaks = 0;
        ar >> nGrid >> nBreaks;
        m_bShowGrid = nGrid;
        m_bShowPageBreaks = nBreaks;
        m_Drawing.Serialize(ar, nVersion, fonts);
    } catch (...) {
        DiscardLoadedContent(loadDamaged);
        throw;
    }
    // The fonts are merged only after the whole drawing was read, so a refused load adds none.
    MergeFontTable(fonts);
    m_bContentLoaded = 1;
    // Content from a stream or the clipboard does not count as a map read from a file, so IsLoaded
    // answers 0.
    m_bLoadedFromFile = 0;
}
