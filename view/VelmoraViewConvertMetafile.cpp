// Convert to metafile (33044): the selected objects written one by one to
// enhanced-metafile files in a folder the user picks, each drawn alone at
// drawing scale 1; and a metafile picture turned into a group of editable
// shapes, the conversion Ungroup runs before it dissolves the group.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "dialogs/FolderDialog.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/PictureRender.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/FontTable.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/RenderContext.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/EmfConverter.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"
#include "maps/MapViewRole.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"
#include "resources/PlatformIds.h"
#include "resources/ViewIds.h"
#include "view/UndoPause.h"
#include "view/VelmoraView.h"

namespace {

// A picture side over the drawing scale beyond this many page units (a
// kilometre) is no picture anyone drew: its conversion is refused.
constexpr double kMaxConvertSide = 1.0e7;
// The same bound, in pixels, for a metafile written by Convert to
// metafile: beyond it the 32-bit frame of the file cannot hold the object.
constexpr double kMaxMetafilePixels = 1.0e6;

// The drawing's scale as it was, put back when the scope ends, however it
// ends: Convert to metafile draws at scale 1 and leaves the document as it
// found it.
class CScaleKeep {
public:
    explicit CScaleKeep(CDrawing* pDrawing)
        : m_pDrawing(pDrawing)
        , m_dScale(pDrawing->GetScaleCell()->GetValue())
    {
    }
    ~CScaleKeep() { m_pDrawing->SetScaleValue(m_dScale); }
    CScaleKeep(const CScaleKeep&) = delete;
    CScaleKeep& operator=(const CScaleKeep&) = delete;

private:
    CDrawing* m_pDrawing;  // not owned
    double m_dScale;
};

// The object draws through another context while the guard lives.
class CContextLoan {
public:
    CContextLoan(CPaint& object, CViewContext* pContext)
        : m_Object(object)
        , m_pBack(object.GetViewContext())
    {
        m_Object.SetViewContext(pContext);
    }
    ~CContextLoan() { m_Object.SetViewContext(m_pBack); }
    CContextLoan(const CContextLoan&) = delete;
    CContextLoan& operator=(const CContextLoan&) = delete;

private:
    CPaint& m_Object;
    CViewContext* m_pBack;  // not owned
};

// The progress dialog of a conversion, closed when the scope ends.
class CProgressScope {
public:
    explicit CProgressScope(CMapViewRole& view)
        : m_View(view)
        , m_pSink(view.CreateMapProgress())
    {
    }
    ~CProgressScope() { m_View.DestroyMapProgress(m_pSink); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    CProgressSink* Get() const { return m_pSink; }

private:
    CMapViewRole& m_View;
    CProgressSink* m_pSink;  // owned by the application's services
};

bool IsSaneSide(double d)
{
    return std::isfinite(d) && d > 0.0 && d <= kMaxConvertSide;
}

// Whether Convert to metafile writes the entry's object: a whole object
// (no member of it active) that is no bitmap, embedded object or metafile
// picture.
bool IsMetafileCandidate(const CSelItem& item)
{
    if (item.m_pShape == nullptr || item.m_pSubShape != item.m_pShape)
        return false;
    const int nType = item.m_pShape->GetType();
    return nType != SHAPE_PAINT && nType != SHAPE_RASTER && nType != SHAPE_OLE && nType != SHAPE_METAFILE;
}

// The document's title as one file name: separators and control
// characters become '_', so that the name stays inside the chosen folder.
CString FileNameOfTitle(const CString& strTitle, int nID)
{
    CString strName = strTitle;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(strName[i]);
        if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\')
            strName.SetAt(i, '_');
    }
    CString strFile;
    strFile.Format("%s_%d.emf", static_cast<LPCTSTR>(strName), nID);
    return strFile;
}

CString JoinPath(const CString& strFolder, const CString& strName)
{
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

// The folder part of a program path, without its last separator; empty
// without one.
CString FolderOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

bool PathExists(const CString& strPath)
{
    std::error_code error;
    return std::filesystem::exists(
        std::filesystem::symlink_status(platform::PathToFileSystem(strPath), error));
}

}  // namespace

// ---------------------------------------------------------------------------
// Convert to metafile
// ---------------------------------------------------------------------------

void CVelmoraView::OnConvertToMetafile()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (m_selection.empty() || pDoc == nullptr || m_pContext == nullptr)
        return;
    std::vector<CPaint*> objects;
    for (const auto& pItem : m_selection)
        if (IsMetafileCandidate(*pItem))
            objects.push_back(pItem->m_pShape);
    if (objects.empty())
        return;

    // Unlike Windows, the files do not land in the process's current
    // directory: the user names the folder, once for all of them.
    CString strFolder = !m_strMetafileFolder.IsEmpty() ? m_strMetafileFolder : FolderOf(pDoc->GetPathName());
    CFolderDialog dlg(&strFolder);
    if (dlg.DoModal() != IDOK || strFolder.IsEmpty())
        return;
    m_strMetafileFolder = strFolder;

    CWaitCursor wait;
    for (CPaint* pObject : objects) {
        const CString strPath = JoinPath(strFolder, FileNameOfTitle(pDoc->GetTitle(), pObject->ObjID()));
        if (PathExists(strPath)) {
            CString strAsk;
            strAsk.Format(IDS_FILEDLG_REPLACE, static_cast<LPCTSTR>(strPath));
            const int nAnswer = AfxMessageBox(strAsk, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
            if (nAnswer == IDCANCEL)
                return;
            if (nAnswer != IDYES)
                continue;
        }
        // A disk that is full or a folder that went away fails every file
        // after this one alike: one message is enough.
        if (WriteObjectMetafile(pObject, strPath) < 0)
            return;
    }
}

int CVelmoraView::WriteObjectMetafile(CPaint* pObject, const CString& strPath)
{
    CVelmoraDoc* pDoc = GetDocument();
    CDrawing* pDrawing = pDoc->GetDrawing();
    CScaleKeep keepScale(pDrawing);

    // The object's box on the page: its four corners, however it is turned.
    const CTransformCells& x = *pObject->GetTransformCells();
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    CDPoint lower;
    CDPoint upper;
    const CDPoint corners[4] = {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)};
    for (int i = 0; i < 4; ++i) {
        const CDPoint pt = pObject->LocalToPage(corners[i]);
        lower = i == 0 ? pt : CDPoint(std::min(lower.x, pt.x), std::min(lower.y, pt.y));
        upper = i == 0 ? pt : CDPoint(std::max(upper.x, pt.x), std::max(upper.y, pt.y));
    }

    CRenderContext context;
    context.SetPage(m_pContext->GetPage());
    context.SetDocument(pDrawing);
    context.GetOrigin()->SetZero();
    context.GetScrollOffset()->SetZero();
    context.SetPageOffset(lower);
    context.SetZoom(1.0);
    pDrawing->SetScaleValue(1.0);
    context.UpdateScale();

    CDC display;
    if (!display.Attach(::CreateDC("DISPLAY", nullptr, nullptr, nullptr)))
        return 0;
    const int nDpiX = display.GetDeviceCaps(LOGPIXELSX);
    const int nDpiY = display.GetDeviceCaps(LOGPIXELSY);
    if (nDpiX <= 0 || nDpiY <= 0)
        return 0;

    // The picture's pixels, two more each way for the right and bottom
    // edges, and its frame in 0.01 mm.
    const CDPoint pixels = context.PageToDeviceSize(CDPoint(upper.x - lower.x, upper.y - lower.y));
    if (!(std::isfinite(pixels.x) && std::isfinite(pixels.y) && std::fabs(pixels.x) < kMaxMetafilePixels
          && std::fabs(pixels.y) < kMaxMetafilePixels)) {
        CString strText;
        strText.Format(IDS_CONVERT_TOO_LARGE, static_cast<LPCTSTR>(strPath));
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const CRect rcSize(0, 0, static_cast<int>(std::lround(pixels.x)) + 2,
                       static_cast<int>(std::lround(pixels.y)) + 2);
    const CRect rcFrame(0, 0, rcSize.right * 2540 / nDpiX, rcSize.bottom * 2540 / nDpiY);

    CString strDescription;
    strDescription.Format("%s-%s-%d", "Velmora", static_cast<LPCTSTR>(pDoc->GetTitle()), pObject->ObjID());
    CMetaFileDC dcMeta;
    if (!dcMeta.CreateEnhanced(&display, nullptr, &rcFrame, strDescription))
        return 0;
    HENHMETAFILE hEmf = nullptr;
    {
        dcMeta.SetAttribDC(display.GetSafeHdc());
        dcMeta.SetMapMode(MM_TEXT);
        context.SetDC(&dcMeta);
        context.GetDevice()->SetDrawMode(CDrawDevice::kDrawPicture);
        context.SetExportMode(1);
        context.SetDeviceRect(rcSize);
        context.SetInvalidRect(context.DeviceToPageRect(rcSize));
        try {
            CContextLoan loan(*pObject, &context);
            pObject->Draw();
        } catch (...) {
            context.SetDC(nullptr);
            dcMeta.ReleaseAttribDC();
            ::DeleteEnhMetaFile(dcMeta.CloseEnhanced());
            throw;
        }
        context.SetDC(nullptr);
        dcMeta.ReleaseAttribDC();
        hEmf = dcMeta.CloseEnhanced();
    }
    if (hEmf == nullptr)
        return 0;
    const int nWritten = SaveMetafileFile(hEmf, strPath, nDpiX, nDpiY);
    ::DeleteEnhMetaFile(hEmf);
    return nWritten != 0 ? 1 : -1;
}

// ---------------------------------------------------------------------------
// A metafile picture converted into shapes
// ---------------------------------------------------------------------------

CGroup* CVelmoraView::ConvertMetafileToGroup(CVectorPictureMF* pPicture)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pPicture == nullptr || pDoc == nullptr || m_pPageGroup == nullptr || m_pContext == nullptr)
        return nullptr;
    const int nIndex = m_pPageGroup->IndexOfMember(pPicture);
    if (nIndex < 0)
        return nullptr;
    CDrawing* pDrawing = pDoc->GetDrawing();
    const size_t nFontsBefore = pDrawing->GetFontList()->size();

    // The conversion comes first: until it has succeeded the page, the
    // picture and the undo history are untouched.
    const CTransformCells& pic = *pPicture->GetTransformCells();
    const double dScale = m_pContext->GetDrawingScale();
    const double dWidth = pic.Width.GetValue() / dScale;
    const double dHeight = pic.Height.GetValue() / dScale;
    ENHMETAHEADER header{};
    HENHMETAFILE hEmf = pPicture->GetMetafile();
    const bool bSane = hEmf != nullptr && ::GetEnhMetaFileHeader(hEmf, sizeof header, &header) != 0
        && header.rclFrame.right > header.rclFrame.left && header.rclFrame.bottom > header.rclFrame.top
        && IsSaneSide(dWidth) && IsSaneSide(dHeight);

    auto pOwned = std::make_unique<CGroup>();
    CGroup* pGroup = pOwned.get();
    pGroup->SetViewContext(m_pContext.get());
    pGroup->SetParent(m_pPageGroup);
    pGroup->AllocateID();
    pGroup->SetLayer(pDrawing->GetActiveLayer());
    bool bUserCancel = false;
    bool bConverted = false;
    // The shapes are new: the group's one record covers them, and none of
    // them may be named by a record of the open transaction (a failed
    // group is deleted).
    CUndoPause pause(pDoc, true);
    if (bSane) {
        try {
            CEmfConverter converter(hEmf, dWidth, dHeight, dScale);
            CProgressScope progress(*this);
            bConverted = converter.ConvertToShapes(pGroup, progress.Get()) == 0;
            bUserCancel = converter.IsCancelledByUser();
        } catch (...) {
            // Nothing the converter could read (it throws 0), or no memory.
            bConverted = false;
        }
    }
    if (bConverted) {
        pGroup->ResetTransformFormulas();
        CTransformCells& x = *pGroup->GetTransformCells();
        x.PinX.SetValue(pic.PinX.GetValue());
        x.PinY.SetValue(pic.PinY.GetValue());
        pGroup->SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
        pGroup->SetParentTransform(pPicture->GetParentTransform());
        pGroup->MakeRelativeToParentA();
        pGroup->MakeRelativeToParentB();
        pGroup->UpdateBounds();
        pGroup->SetFlags(0);
        CDPoint lower = pGroup->GetStoredBoundsMin();
        CDPoint upper = pGroup->GetStoredBoundsMax();
        bConverted = std::isfinite(lower.x) && std::isfinite(lower.y) && std::isfinite(upper.x)
            && std::isfinite(upper.y);
    }
    if (!bConverted) {
        // The group and every shape made go, with their ids; faces the
        // conversion added are dropped again, since nothing uses them.
        pGroup->ReleaseID();
        pOwned.reset();
        pDrawing->GetFontList()->resize(nFontsBefore);
        if (!bUserCancel) {
            CString strText;
            strText.LoadString(IDS_CHOOSER_INSERT_FAILED);
            AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        }
        return nullptr;
    }

    pause.Resume();
    pPicture->Invalidate();
    pDoc->CollectViewsShowing(pPicture);
    pDoc->CloseCollectedViews();
    pPicture->DropCellReferences(1);
    RegisterConvertedFonts(nFontsBefore);
    m_pPageGroup->InsertMember(nIndex, std::move(pOwned));
    SelectShape(pGroup, TRUE);
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pGroup,
                                                      std::make_unique<CUndoShapeRef>(m_pPageGroup)));
    m_pContext->SetShapesChanged(1);
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    return pGroup;
}

void CVelmoraView::RegisterConvertedFonts(size_t nFontsBefore)
{
    CVelmoraDoc* pDoc = GetDocument();
    const std::vector<CFontFace>& fonts = *pDoc->GetDrawing()->GetFontList();
    if (fonts.size() <= nFontsBefore)
        return;
    CFontTable table;
    for (size_t n = nFontsBefore; n < fonts.size(); ++n)
        table.AppendEntry(static_cast<WORD>(n), fonts[n]);
    pDoc->AddFontsToFontCombo(table);
}
