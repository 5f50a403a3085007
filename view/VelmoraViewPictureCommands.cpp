// CVelmoraView: the Insert Picture commands (the raster formats, every
// format) and Insert metafile: a file dialog that starts in the program's
// last picture folder and keeps the folder it ended in, the chosen file's
// kind by its extension, and the state of the insert commands.
#include <iterator>

#include "dialogs/FileDialogWithPreview.h"
#include "dialogs/StaticBmp.h"
#include "engine/shapes/Group.h"
#include "maps/PictureChooser.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "view/PictureFolder.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::LoadText;

// The extensions (upper case) of Insert Picture and their kinds; the kinds
// of the all-formats dialog add the metafiles.
struct ExtensionKind {
    const char* pszExt;
    int nKind;
};
constexpr ExtensionKind kRasterKinds[] = {
    {"JPG", kPictureJpgGif}, {"GIF", kPictureJpgGif}, {"BMP", kPictureBmp}, {"PCT", 5}, {"PNG", kPicturePng},
};
constexpr ExtensionKind kMetafileKinds[] = {{"WMF", kPictureWmf}, {"EMF", kPictureEmf}};

int KindIn(const ExtensionKind* pFirst, const ExtensionKind* pEnd, const CString& strExt)
{
    for (const ExtensionKind* p = pFirst; p != pEnd; ++p)
        if (strExt == p->pszExt)
            return p->nKind;
    return kPictureNone;
}

int RasterKindOf(const CString& strExt)
{
    return KindIn(std::begin(kRasterKinds), std::end(kRasterKinds), strExt);
}

int AnyKindOf(const CString& strExt)
{
    const int nKind = RasterKindOf(strExt);
    return nKind != kPictureNone ? nKind
                                 : KindIn(std::begin(kMetafileKinds), std::end(kMetafileKinds), strExt);
}

// The previews of Insert Picture: bitmaps, JPEG, GIF and PNG files.
constexpr int kRasterPreviews = CStaticBmp::typeBmp | CStaticBmp::typeJpeg | CStaticBmp::typeGif
    | CStaticBmp::typePng;
// The all-formats dialog's: the dialog's own six.
constexpr int kAllPreviews = kRasterPreviews | CStaticBmp::typeEmf | CStaticBmp::typeWmf;

// The dialog starts in the last picture folder; the next one starts in the
// chosen file's folder after OK (a path typed whole may lie outside the
// folder shown), in the folder last shown after Cancel.
INT_PTR RunPictureDialog(CFileDialogWithPreview& dlg)
{
    dlg.m_strFolder = LastPictureFolder();
    const INT_PTR nResult = dlg.DoModal();
    const CString strFolder = nResult == IDOK ? CFileDialogWithPreview::FolderOf(dlg.GetPathName())
                                              : dlg.m_strFolder;
    if (!strFolder.IsEmpty())
        LastPictureFolder() = strFolder;
    return nResult;
}

}  // namespace

void CVelmoraView::ChooseAndInsertPicture(const CString& strFilter, int nPreviewTypes,
                                          int (*pKindOf)(const CString& strExtension))
{
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, strFilter, this);
    dlg.m_nPreviewTypes = nPreviewTypes;
    if (RunPictureDialog(dlg) != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    CString strExt = dlg.GetFileExt();
    strExt.MakeUpper();
    // InsertPictureFile refuses a kind outside its table with the message
    // a name outside this table gets.
    InsertPictureFile(strPath, pKindOf(strExt), nullptr);
}

void CVelmoraView::OnInsertPicture()
{
    const CString strFilter = LoadText(IDS_CHOOSER_ALL_SUPPORTED) + "|*.bmp;*.jpg;*.gif;*.pct;*.png|"
        + LoadText(IDS_CHOOSER_FILTER_BMP) + "|*.bmp|" + LoadText(IDS_CHOOSER_FILTER_JPG) + "|*.jpg|"
        + LoadText(IDS_CHOOSER_FILTER_GIF) + "|*.gif|" + LoadText(IDS_FILTER_PCT) + "|*.pct|"
        + LoadText(IDS_CHOOSER_FILTER_PNG) + "|*.png||";
    ChooseAndInsertPicture(strFilter, kRasterPreviews, &RasterKindOf);
}

void CVelmoraView::OnInsertPictureAnyFormat()
{
    // A window showing a group of another page offers the raster formats.
    if (m_pPageGroup == nullptr || m_pPageGroup->GetParent() != nullptr) {
        OnInsertPicture();
        return;
    }
    const CString strFilter = LoadText(IDS_CHOOSER_ALL_SUPPORTED)
        + "|*.bmp;*.jpg;*.gif;*.wmf;*.emf;*.pct;*.png|" + LoadText(IDS_CHOOSER_FILTER_BMP) + "|*.bmp|"
        + LoadText(IDS_CHOOSER_FILTER_WMF) + "|*.wmf|" + LoadText(IDS_CHOOSER_FILTER_EMF) + "|*.emf|"
        + LoadText(IDS_CHOOSER_FILTER_JPG) + "|*.jpg|" + LoadText(IDS_CHOOSER_FILTER_GIF) + "|*.gif|"
        + LoadText(IDS_CHOOSER_FILTER_PNG) + "|*.png|" + LoadText(IDS_FILTER_PCT) + "|*.pct||";
    ChooseAndInsertPicture(strFilter, kAllPreviews, &AnyKindOf);
}

void CVelmoraView::OnInsertMetafile()
{
    CFileDialogWithPreview dlg(TRUE, "wmf", "*.wmf", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                               LoadText(IDS_CHOOSER_FILTER_WMF) + "|*.wmf||", this);
    dlg.m_nPreviewTypes = CStaticBmp::typeWmf;
    if (RunPictureDialog(dlg) != IDOK)
        return;
    // As every insertion: a file that gives no picture inserts nothing.
    InsertPictureFile(dlg.GetPathName(), kPictureWmf, nullptr);
}

void CVelmoraView::OnUpdateInsertObject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsEditingText());
}
