// The picture export tests' fixture: colour boxes, pixels read back, a
// document with its map view and a folder of its own.
#include "tests/document/ExportPictureFixture.h"

#include <cstdlib>
#include <filesystem>

#include "document/Page.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

namespace doctest {

int CColourBox::Draw()
{
    CViewContext* pContext = GetViewContext();
    m_pDrawnWith = pContext;
    ++m_nDraws;
    if (pContext == nullptr || pContext->GetReadyDevice() == nullptr)
        return 0;
    CRect rc = pContext->PageToDeviceRect(
        CDRect(GetBoundsMin()->x, GetBoundsMin()->y, GetBoundsMax()->x, GetBoundsMax()->y));
    rc.NormalizeRect();
    pContext->GetDC()->FillSolidRect(&rc, m_Color);
    return 1;
}

CPixels ReadPixels(CBitmap* pBitmap)
{
    CPixels pixels;
    if (pBitmap == nullptr)
        return pixels;
    HGLOBAL hDib = BitmapToDIBBits(static_cast<HBITMAP>(*pBitmap), 32, nullptr);
    if (hDib == nullptr)
        return pixels;
    const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
    pixels.width = DibWidth(pHeader);
    pixels.height = DibHeight(pHeader);
    for (int y = pixels.height - 1; y >= 0; --y) {
        const BYTE* pRow = DibRow(pHeader, y);
        for (int x = 0; x < pixels.width; ++x, pRow += 4)
            pixels.colors.push_back(RGB(pRow[2], pRow[1], pRow[0]));
    }
    ::GlobalUnlock(hDib);
    ::GlobalFree(hDib);
    return pixels;
}

void ExportPictureFixture::SetUp()
{
    DocFixture::SetUp();
    m_pDoc = NewDoc();
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = View(m_pDoc, 0);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NE(Root(), nullptr);
    // A page of 1000 × 500 units: 400 × 200 pixels at 96 dpi and zoom 1.
    m_pDoc->GetDrawing()->SetPageWidth(1000.0);
    m_pDoc->GetDrawing()->SetPageHeight(500.0);
}

void ExportPictureFixture::TearDown()
{
    if (!m_strFolder.empty()) {
        std::error_code ec;
        std::filesystem::permissions(m_strFolder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_strFolder, ec);
    }
    DocFixture::TearDown();
}

CGroup* ExportPictureFixture::Root() const
{
    CPage* pPage = m_pDoc->GetDrawing()->GetPage(0);
    return pPage != nullptr ? pPage->GetRootGroup() : nullptr;
}

namespace {

template <class T>
T* Adopt(std::unique_ptr<T> pShape, CGroup* pParent, CViewContext* pContext)
{
    T* pRaw = pShape.get();
    pRaw->SetParent(pParent);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pParent->GetLocalToPageTransform());
    pRaw->AllocateID();
    pRaw->UpdateBounds();
    pParent->AddChild(std::move(pShape));
    return pRaw;
}

}  // namespace

CColourBox* ExportPictureFixture::AddBox(double left, double top, double w, double h, COLORREF color,
                                         CGroup* pParent, int nType)
{
    auto pBox = std::make_unique<CColourBox>(color, nType);
    pBox->Place(w, h, left + w / 2, top + h / 2);
    return Adopt(std::move(pBox), pParent != nullptr ? pParent : Root(), m_pView->GetViewContext());
}

CGroup* ExportPictureFixture::AddGroup(double left, double top, double w, double h)
{
    auto pGroup = std::make_unique<CGroup>();
    CTransformCells& xf = *pGroup->GetTransformCells();
    xf.Width.SetValue(w);
    xf.Height.SetValue(h);
    xf.PinX.SetValue(left + w / 2);
    xf.PinY.SetValue(top + h / 2);
    xf.LocPinX.SetValue(w / 2);
    xf.LocPinY.SetValue(h / 2);
    pGroup->UpdateLocPinCache();
    return Adopt(std::move(pGroup), Root(), m_pView->GetViewContext());
}

CImageExportInfo ExportPictureFixture::Info(int nObjects, int nOriginalSize) const
{
    CImageExportInfo info;
    info.page = m_pDoc->GetDrawing()->GetPage(0);
    info.objects = nObjects;
    info.originalSize = nOriginalSize;
    info.bitsPerPixel = 24;
    info.zoom = 1.0;
    info.background = RGB(255, 255, 255);
    return info;
}

void ExportPictureFixture::RecordMessages()
{
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        m_Messages.emplace_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
}

std::string ExportPictureFixture::TempFolder()
{
    if (m_strFolder.empty()) {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "kestrav-export-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) != nullptr)
            m_strFolder = strTemplate;
    }
    return m_strFolder;
}

}  // namespace doctest
