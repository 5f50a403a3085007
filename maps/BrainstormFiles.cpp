// The brainstorm dialog's outline file: the question about unsaved ideas,
// Open and Save Outline, the caption that names the file, and the tree read
// out as topics and filled from them. Writing goes through CSaveFile, so a
// failed save keeps the old file.
#include "maps/BrainstormDlg.h"

#include <algorithm>
#include <string>

#include "maps/MapsInternal.h"
#include "maps/OutlineImport.h"
#include "maps/OutlineWriter.h"
#include "platform/mfc/FileDialog.h"
#include "platform/user/MessageBox.h"
#include "resources/BrainstormIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// A message naming the file.
void ReportFile(UINT nID, const CString& strPath)
{
    CString strText;
    strText.Format(LoadText(nID), static_cast<const char*>(strPath));
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::vector<CIdeaTopic> CBrainstormDlg::GetTopics() const
{
    std::vector<CIdeaTopic> topics;
    if (m_tree.GetSafeHwnd() == nullptr)
        return topics;
    // The label being typed counts as the edit's end would make it.
    CEdit* pEdit = m_tree.GetEditControl();
    const HTREEITEM hEdited = pEdit != nullptr ? m_tree.GetSelectedItem() : nullptr;
    int nDepth = 0;
    HTREEITEM hItem = m_tree.GetRootItem();
    while (hItem != nullptr) {
        CString strLabel = m_tree.GetItemText(hItem);
        if (hItem == hEdited) {
            pEdit->GetWindowText(strLabel);
            if (strLabel.IsEmpty())
                strLabel = "        ";
        }
        topics.push_back({nDepth, std::string(static_cast<const char*>(strLabel))});
        // Outline order without recursion: the first child, else the next
        // sibling of the item or of its nearest ancestor that has one.
        if (const HTREEITEM hChild = m_tree.GetChildItem(hItem)) {
            hItem = hChild;
            ++nDepth;
            continue;
        }
        while (hItem != nullptr) {
            if (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hItem)) {
                hItem = hNext;
                break;
            }
            hItem = m_tree.GetParentItem(hItem);
            --nDepth;
        }
    }
    return topics;
}

void CBrainstormDlg::FillTree(const std::vector<CIdeaTopic>& topics)
{
    EndEdit();
    m_tree.DeleteAllItems();
    // Nothing read still leaves the root to build a map on.
    if (topics.empty()) {
        m_tree.SelectItem(m_tree.InsertItem(LoadText(IDS_MAIN_IDEA)));
        return;
    }
    // path[d] is the last item of depth d.
    std::vector<HTREEITEM> path;
    for (const CIdeaTopic& topic : topics) {
        const size_t nDepth = std::min(static_cast<size_t>(std::max(0, topic.nDepth)), path.size());
        path.resize(nDepth);
        const HTREEITEM hParent = path.empty() ? TVI_ROOT : path.back();
        const HTREEITEM hItem = m_tree.InsertItem(topic.label.c_str(), hParent, TVI_LAST);
        if (hItem == nullptr)
            break;
        // A parent is opened with its first child.
        if (hParent != TVI_ROOT && m_tree.GetChildItem(hParent) == hItem)
            m_tree.Expand(hParent, TVE_EXPAND);
        path.push_back(hItem);
    }
    m_tree.SelectItem(m_tree.GetRootItem());
}

BOOL CBrainstormDlg::AskToSave()
{
    // The label being typed is a change too.
    const bool bWasEditing = IsEditing();
    EndEdit();
    BOOL bGoOn = TRUE;
    if (!m_bSaved) {
        switch (AfxMessageBox(IDS_BS_NOT_SAVED, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            // Only a written outline lets the operation go on.
            bGoOn = SaveOutline();
            break;
        case IDNO:
            break;
        default:
            bGoOn = FALSE;
            break;
        }
    }
    if (!bGoOn && bWasEditing)
        ResumeEdit();
    return bGoOn;
}

void CBrainstormDlg::ResumeEdit()
{
    if (m_hWnd != nullptr && !IsEditing())
        BeginEdit(m_tree.GetSelectedItem());
}

void CBrainstormDlg::OnOpenOutline()
{
    if (!AskToSave())
        return;
    const CString strFilter =
        LoadText(IDS_FILTER_OUTLINE_TXT) + "|*.txt|" + LoadText(IDS_BS_FILTER_ALL_FILES) + "|*.*||";
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
    if (dlg.DoModal() != IDOK) {
        ResumeEdit();
        return;
    }
    const CString strPath = dlg.GetPathName();
    std::string bytes;
    // A file that cannot be read changes nothing: the ideas in the tree
    // and their unsaved state stay.
    const OutlineReadResult result = ReadOutlineFile(strPath, bytes);
    if (result != OutlineReadResult::kOk) {
        ReportFile(result == OutlineReadResult::kTooLarge      ? IDS_OUTLINE_TOO_LARGE
                       : result == OutlineReadResult::kNotText ? IDS_OUTLINE_NOT_TEXT
                                                               : IDS_BS_OPEN_FAILED,
                   strPath);
        ResumeEdit();
        return;
    }
    FillTree(ReadIdeaOutline(bytes));
    m_strOutlineFile = strPath;
    m_bSaved = TRUE;
    UpdateCaption();
}

void CBrainstormDlg::OnSaveOutline()
{
    SaveOutline();
}

BOOL CBrainstormDlg::SaveOutline()
{
    if (m_strOutlineFile.IsEmpty()) {
        CString strName;
        strName.Format("%s%d", static_cast<const char*>(LoadText(IDS_BS_UNNAMED)), s_nUnnamedOutline);
        // The next proposal counts on, whatever this one's answer.
        ++s_nUnnamedOutline;
        const CString strFilter = LoadText(IDS_FILTER_OUTLINE_TXT) + "|*.txt||";
        CFileDialog dlg(FALSE, "txt", strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        m_strOutlineFile = dlg.GetPathName();
        UpdateCaption();
    }
    if (!WriteOutlineFile(m_strOutlineFile, FormatIdeaOutline(GetTopics()))) {
        // The file on disk is as it was; the ideas stay unsaved.
        ReportFile(IDS_BS_SAVE_FAILED, m_strOutlineFile);
        return FALSE;
    }
    m_bSaved = TRUE;
    return TRUE;
}

void CBrainstormDlg::UpdateCaption()
{
    CString strCaption;
    GetWindowText(strCaption);
    const int nBlank = strCaption.Find(' ');
    if (nBlank >= 0)
        strCaption = strCaption.Left(nBlank);
    CString strName = m_strOutlineFile;
    // Unlike Windows, paths here use '/'; a '\' still ends a folder name.
    const int nSlash = std::max(strName.ReverseFind('/'), strName.ReverseFind('\\'));
    if (nSlash >= 0)
        strName = strName.Mid(nSlash + 1);
    SetWindowText(strCaption + " - [" + strName + "]");
}

void CBrainstormDlg::OnCancel()
{
    if (!AskToSave())
        return;
    CDialog::OnCancel();
}
