// The common file dialog through CFileDialog, driven as a person would on a
// temporary tree: what the list shows per type, navigation (typed paths,
// double clicks, Up, the look-in list, links) without the current directory
// moving, the default extension, the must-exist and replace answers,
// multiple selection within and beyond the caller's buffer, the
// notifications in order with the path read in each, child templates with
// and without the stc32 placeholder, resizing, a name the code page cannot
// hold and a folder nobody may read.
#include "platform/mfc/FileDialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/FileDialogFixture.h"
#include "tests/support/Unprivileged.h"

using namespace mfctest;

namespace {

class FileDialogs : public FileDialogTest {};

// How the name 1252 cannot hold is shown.
constexpr const char* kUnheld = "??.tvt";

using Items = std::vector<std::string>;

// The expected order puts folders first, marked with a slash, then files. Within each group case
// is ignored, the unholdable name leads and the underscore comes last. A link is grouped by what
// it points to: linkdir with the folders, link.tvt with the files.
const Items kRootMaps = {"Alpha/", "linkdir/", "locked/",  "sub/",     "??.tvt",
                         "A.tvt",  "b.tvt",    "link.tvt", "Zeta.TVT", "_under.tvt"};

std::string CurrentDirectory()
{
    char buffer[4096] = "";
    // A failed call gives an empty string.
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Brings a control's rectangle into the dialog's client coordinates, whichever window is its
// parent. Controls of the child template and standard ones can then be compared directly.
RECT ItemRect(HWND hDlg, HWND hItem)
{
    RECT rc{};
    ::GetWindowRect(hItem, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Consecutive equal events once (a double click selects before it opens).
std::vector<std::string> Collapsed(const std::vector<std::string>& events)
{
    std::vector<std::string> result;
    for (const std::string& event : events) {
        // Only neighbours are compared, so an event that comes back later is kept: a, a, b, a
        // becomes a, b, a.
        if (result.empty() || result.back() != event)
            result.push_back(event);
    }
    return result;
}

}  // namespace

TEST_F(FileDialogs, ListsFoldersThenFilesOfTheTypeWithoutDotFiles)
{
    struct Row {
        const char* id;
        const char* filter;
        DWORD nFilterIndex;
        Items items;
    };
    // Index 7 lies beyond the two types of the filter and falls back to the first. In the last row
    // a semicolon parts two patterns, and one of them is a plain name without a wildcard. The
    // hidden file is absent even where every type is listed.
    const Row rows[] = {
        {"first type", kFilter, 1, kRootMaps},
        {"type chosen by index",
         kFilter,
         2,
         {"Alpha/", "linkdir/", "locked/", "sub/", "??.tvt", "A.tvt", "b.tvt", "c.txt", "link.tvt", "notes",
          "Zeta.TVT", "_under.tvt"}},
        {"index out of range takes the first", kFilter, 7, kRootMaps},
        {"no filter lists every file",
         nullptr,
         0,
         {"Alpha/", "linkdir/", "locked/", "sub/", "??.tvt", "A.tvt", "b.tvt", "c.txt", "link.tvt", "notes",
          "Zeta.TVT", "_under.tvt"}},
        {"two patterns",
         "Text|*.txt;notes||",
         1,
         {"Alpha/", "linkdir/", "locked/", "sub/", "c.txt", "notes"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, row.filter);
        // The constructor does not take the type index or the folder, so they go into m_ofn before
        // DoModal. The record holds a bare pointer, and m_dir outlives the call.
        dlg.m_ofn.nFilterIndex = row.nFilterIndex;
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        Items items;
        CString title;
        OnDialog([&](HWND hDlg) {
            // List and caption are copied while the dialog runs, as its windows are gone once
            // DoModal returns.
            items = ListItems(hDlg);
            char caption[64] = "";
            ::GetWindowText(hDlg, caption, sizeof caption);
            title = caption;
            Press(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(items, row.items);
        EXPECT_EQ(title, "Open");
    }
}

TEST_F(FileDialogs, NavigatesByTypedPathsDoubleClicksUpAndLookInWithoutMovingTheCurrentDirectory)
{
    // Taken before the dialog opens, as the value each step and the end of the test are held
    // against.
    const std::string cwd = CurrentDirectory();
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
    struct Step {
        const char* id;
        std::function<void(HWND)> act;
        std::string folder;
        Items items;
    };
    // Each step starts in the folder where the one before it ended, so the order cannot be changed
    // freely: "Up" relies on being in sub, and "../Alpha" on being in linkdir.
    const std::vector<Step> steps = {
        {"typed folder", [this](HWND h) { TypeAndOK(h, "sub"); }, Path("sub"), {"inner.tvt"}},
        {"Up", [this](HWND h) { Press(h, psh_up); }, m_dir, kRootMaps},
        {"Enter on a folder of the list, a name typed",
         [this](HWND h) {
             // A file name waits in the field while the folder is selected in the list. Enter goes
             // to the focused list and must open the folder, not accept the typed name.
             Type(h, edt1, "x.tvt");
             ClickListItem(h, "Alpha/");
             m_driver.PressKey(VK_RETURN);
             m_driver.RunUntilIdle();
         },
         Path("Alpha"),
         {}},
        {"look-in list, one up",
         [this](HWND h) {
             ::SetFocus(::GetDlgItem(h, cmb2));
             // The look-in list has the parent folder above the current one, so one key up moves
             // from Alpha to the root of the tree.
             m_driver.PressKey(VK_UP);
             m_driver.RunUntilIdle();
         },
         m_dir, kRootMaps},
        {"double click on a link to a folder",
         [this](HWND h) { ClickListItem(h, "linkdir/", true); },
         Path("linkdir"),
         {"inner.tvt"}},
        {"typed relative path", [this](HWND h) { TypeAndOK(h, "../Alpha"); }, Path("Alpha"), {}},
        {"typed absolute path with a backslash",
         [this](HWND h) { TypeAndOK(h, (m_dir + "\\sub").c_str()); },
         Path("sub"),
         {"inner.tvt"}},
    };
    OnDialog([&](HWND hDlg) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.id);
            step.act(hDlg);
            // The folder is reported by the path used to reach it: after the link it is linkdir,
            // not the sub it points to.
            EXPECT_EQ(dlg.GetFolderPath().str(), step.folder);
            EXPECT_EQ(ListItems(hDlg), step.items);
            // Checked after each step and not just at the end, since a dialog that moves the
            // directory and restores it on closing would pass a single late check.
            EXPECT_EQ(CurrentDirectory(), cwd);
        }
        // A typed path that names a folder leaves the field empty.
        EXPECT_EQ(Text(hDlg, edt1), "");
        // A double click on a file accepts it and ends the dialog, so nothing needs to be pressed
        // afterwards.
        ClickListItem(hDlg, "inner.tvt", true);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName().str(), Path("sub/inner.tvt"));
    EXPECT_EQ(dlg.GetFolderPath().str(), Path("sub"));
    EXPECT_EQ(CurrentDirectory(), cwd);
}

TEST_F(FileDialogs, StartsInTheGivenFolderElseTheNamesElseTheCurrentDirectory)
{
    // A relative initialDir means a folder of the tree, one that starts with a slash is used as
    // written, and null leaves the field of the record empty.
    struct Row {
        const char* id;
        const char* initialDir;
        std::string name;
        std::string folder;
        CString field;
    };
    // A name without a folder part leaves the current directory. In the last row the initial
    // folder does not exist and the name ends in a slash, so it gives a folder and nothing for the
    // name field.
    const Row rows[] = {
        {"initial folder wins", "sub", Path("Alpha/x.tvt"), Path("sub"), "x.tvt"},
        {"the name's folder", nullptr, Path("Alpha/x.tvt"), Path("Alpha"), "x.tvt"},
        {"the current directory", nullptr, "plain.tvt", CurrentDirectory(), "plain.tvt"},
        {"a missing initial folder falls back", "/no/such/folder", Path("sub/"), Path("sub"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The joined path is kept in a variable of its own because the record stores just a
        // pointer to it, which must stay valid until DoModal returns.
        const std::string initial = row.initialDir != nullptr && row.initialDir[0] != '/'
            ? Path(row.initialDir)
            : (row.initialDir != nullptr ? row.initialDir : "");
        CFileDialog dlg(FALSE, nullptr, row.name.c_str(), OFN_HIDEREADONLY, kFilter);
        // The pointer stays null when the row has no folder, so that the name's folder gets its
        // turn.
        dlg.m_ofn.lpstrInitialDir = row.initialDir != nullptr ? initial.c_str() : nullptr;
        CString folder;
        CString field;
        OnDialog([&](HWND hDlg) {
            folder = dlg.GetFolderPath();
            field = Text(hDlg, edt1);
            Press(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(folder.str(), row.folder);
        EXPECT_EQ(field, row.field);
    }
}

TEST_F(FileDialogs, DefaultExtensionGoesOnNamesWithoutOne)
{
    struct Row {
        const char* id;
        bool bSave;
        const char* typed;
        const char* name;
        const char* ext;
    };
    // Opening looks for the typed name first: "notes" exists and stays, while "A" does not exist
    // and becomes A.tvt. Saving adds the extension even though a file called "notes" is there. An
    // extension already typed is kept in both modes.
    const Row rows[] = {
        {"open: a missing name takes it", false, "A", "A.tvt", "tvt"},
        {"open: an existing name stays", false, "notes", "notes", ""},
        {"open: a name with an extension", false, "c.txt", "c.txt", "txt"},
        {"open: a link", false, "link.tvt", "link.tvt", "tvt"},
        {"save: always", true, "notes", "notes.tvt", "tvt"},
        {"save: a new name", true, "fresh", "fresh.tvt", "tvt"},
        {"save: a name with an extension", true, "fresh.txt", "fresh.txt", "txt"},
        {"save: into a folder", true, "sub/deep", "sub/deep.tvt", "tvt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The first argument is TRUE for opening, hence the negation of the row's save flag.
        CFileDialog dlg(!row.bSave, "tvt", nullptr, OFN_HIDEREADONLY, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        OnDialog([&](HWND hDlg) { TypeAndOK(hDlg, row.typed); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const std::string path = Path(row.name);
        EXPECT_EQ(dlg.GetPathName().str(), path);
        EXPECT_EQ(dlg.GetFileExt(), row.ext);
        // The name is what follows the last slash, so for "sub/deep.tvt" the folder part the
        // person typed is no longer in it.
        EXPECT_EQ(dlg.GetFileName().str(), path.substr(path.rfind('/') + 1));
        // The offset into the path and the separate title must agree with the name just checked; a
        // caller may read either.
        EXPECT_EQ(dlg.m_ofn.nFileOffset, path.rfind('/') + 1);
        EXPECT_STREQ(dlg.m_ofn.lpstrFileTitle, dlg.GetFileName());
    }
}

TEST_F(FileDialogs, MissingPathsAndFilesAndReplacingAreAsked)
{
    struct Row {
        const char* id;
        bool bSave;
        DWORD flags;
        const char* typed;
        int boxAnswer;    // 0: no box expected
        const char* box;  // a part of its text
        INT_PTR result;   // IDCANCEL: the dialog stayed and was cancelled
    };
    // Each condition appears with its flag and without it, or with a file that meets it, so the
    // boxes are shown to depend on both. Answering No to the replace question returns to the
    // dialog and does not cancel it.
    const Row rows[] = {
        {"file must exist", false, OFN_FILEMUSTEXIST, "missing.tvt", IDOK, "File not found", IDCANCEL},
        {"file must exist, and does", false, OFN_FILEMUSTEXIST, "b.tvt", 0, "", IDOK},
        {"path must exist", false, OFN_PATHMUSTEXIST, "nowhere/x.tvt", IDOK, "Path does not exist", IDCANCEL},
        {"missing file without the flag", false, 0, "missing.tvt", 0, "", IDOK},
        {"replace: no", true, OFN_OVERWRITEPROMPT, "b.tvt", IDNO, "already exists", IDCANCEL},
        {"replace: yes", true, OFN_OVERWRITEPROMPT, "b.tvt", IDYES, "already exists", IDOK},
        {"replace without the flag", true, 0, "b.tvt", 0, "", IDOK},
        {"a new file is not asked about", true, OFN_OVERWRITEPROMPT, "new.tvt", 0, "", IDOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        CFileDialog dlg(!row.bSave, nullptr, nullptr, OFN_HIDEREADONLY | row.flags, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        bool bStayed = false;
        // The box's answer has to be registered before OK is pressed. It is registered only when a
        // box is due, so the later count can tell a missing box from an unwanted one.
        OnDialog([&](HWND hDlg) {
            if (row.boxAnswer != 0)
                ExpectBox(row.boxAnswer);
            TypeAndOK(hDlg, row.typed);
            // A refused name leaves the window open, and an accepted one closes it. The callback
            // must end the dialog in either case, or DoModal would not return.
            bStayed = ::IsWindowVisible(hDlg) != FALSE;
            if (bStayed)
                Press(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(bStayed, row.result == IDCANCEL);
        if (row.boxAnswer != 0) {
            // The size is asserted first, because the next line reads the first element.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_NE(m_boxes[0].find(row.box), std::string::npos) << m_boxes[0];
        } else {
            EXPECT_TRUE(m_boxes.empty());
        }
        // A cancelled dialog has chosen no path, so the path is compared for accepted rows alone.
        if (row.result == IDOK) {
            EXPECT_EQ(dlg.GetPathName().str(), Path(row.typed));
        }
    }
}

TEST_F(FileDialogs, MultipleSelectionFitsTheCallersBufferOrIsRefused)
{
    struct Row {
        const char* id;
        std::vector<const char*> picked;  // the first clicked, the others with Control
        size_t nSpare;                    // bytes of buffer beyond the folder
        std::vector<std::string> paths;   // empty: refused, then cancelled
    };
    // "folder\0A.tvt\0b.tvt\0\0" needs 14 bytes beyond the folder.
    const Row rows[] = {
        {"two files, room to spare", {"A.tvt", "b.tvt"}, 14, {Path("A.tvt"), Path("b.tvt")}},
        {"two files, one byte short", {"A.tvt", "b.tvt"}, 13, {}},
        {"one file is a whole path", {"A.tvt"}, 8, {Path("A.tvt")}},
        {"three files with a link",
         {"A.tvt", "link.tvt", "Zeta.TVT"},
         64,
         {Path("A.tvt"), Path("link.tvt"), Path("Zeta.TVT")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        // The filling with 'x' leaves no terminators for the dialog to profit from; it has to
        // write its own. The first byte is null so that the dialog starts without a name.
        std::vector<char> buffer(m_dir.size() + row.nSpare, 'x');
        buffer[0] = '\0';
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                        kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        // The test's buffer takes the place of the one CFileDialog sets up, and the size has to
        // change with it. The vector lives until the paths have been read.
        dlg.m_ofn.lpstrFile = buffer.data();
        dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        CString field;
        OnDialog([&](HWND hDlg) {
            for (size_t i = 0; i < row.picked.size(); ++i) {
                // A plain click selects one item and drops the rest; holding Control adds to the
                // selection.
                if (i == 0)
                    ClickListItem(hDlg, row.picked[i]);
                else
                    ClickListItem(hDlg, row.picked[i], false, {VK_CONTROL});
            }
            field = Text(hDlg, edt1);
            // Too small a buffer brings up a box and leaves the dialog open, so the box needs an
            // answer and the dialog a Cancel afterwards.
            if (row.paths.empty())
                ExpectBox(IDOK);
            Press(hDlg, IDOK);
            if (::IsWindowVisible(hDlg))
                Press(hDlg, IDCANCEL);
        });
        const INT_PTR nResult = dlg.DoModal();
        // One file appears in the field bare, several each in quotes with a space between them, as
        // in "A.tvt" "b.tvt".
        CString expectedField = row.picked.size() == 1 ? CString(row.picked[0]) : CString();
        for (size_t i = 0; row.picked.size() > 1 && i < row.picked.size(); ++i)
            expectedField += CString(i > 0 ? " \"" : "\"") + row.picked[i] + "\"";
        EXPECT_EQ(field, expectedField);
        if (row.paths.empty()) {
            EXPECT_EQ(nResult, IDCANCEL);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_NE(m_boxes[0].find("too long"), std::string::npos) << m_boxes[0];
            continue;
        }
        ASSERT_EQ(nResult, IDOK);
        std::vector<std::string> paths;
        // GetNextPathName moves pos on and makes it null after the last file, which ends the loop.
        // It puts the folder in front of each name.
        for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
            paths.push_back(dlg.GetNextPathName(pos).str());
        EXPECT_EQ(paths, row.paths);
    }
}

TEST_F(FileDialogs, NotificationsReachTheDialogInOrderWithThePathOfTheMoment)
{
    CRecordingFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
    // The steps produce the expected events in turn: the double click selects sub and then opens
    // it, the click selects inner.tvt, the Down key picks the second type, and Up returns to the
    // root. Typing a name adds no event of its own; the click on Alpha after it shows the typed
    // name in the path.
    OnDialog([&](HWND hDlg) {
        ClickListItem(hDlg, "sub/", true);
        ClickListItem(hDlg, "inner.tvt");
        ::SetFocus(::GetDlgItem(hDlg, cmb1));
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        Press(hDlg, psh_up);
        Type(hDlg, edt1, "typed.tvt");
        ClickListItem(hDlg, "Alpha/");
        Press(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::vector<std::string> expected = {
        "init",
        "initdone " + m_dir,
        "folder " + m_dir,
        "sel " + m_dir,  // the folder selected, no name typed yet
        "folder " + Path("sub"),
        "sel " + Path("sub/inner.tvt"),
        "type 2",
        "folder " + Path("inner.tvt"),  // the name stays in the field
        "sel " + Path("typed.tvt"),     // a folder selected keeps the typed name
    };
    // Repeats are folded because a double click may report the same selection more than once, and
    // how often is of no interest here.
    EXPECT_EQ(Collapsed(dlg.m_events), expected);
}

TEST_F(FileDialogs, ChildTemplatesSitBelowOrAroundTheStandardPart)
{
    struct Row {
        const char* id;
        UINT nIDTemplate;
        bool bPlaced;
    };
    const Row rows[] = {
        {"no placeholder: below", kIddChildBelow, false},
        {"placeholder: around", kIddChildPlaced, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CRecordingFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, kFilter);
        dlg.m_ofn.lpTemplateName = MAKEINTRESOURCE(row.nIDTemplate);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        // The value is carried into the check box while the child dialog initialises, so it has to
        // be set before DoModal.
        dlg.m_nCheck = 1;
        // Runs when the standard controls are in place; earlier there would be nothing to hide or
        // rename.
        dlg.m_onInitDone = [](CRecordingFileDialog& d) {
            d.HideControl(stc2);
            d.HideControl(cmb1);
            d.SetControlText(IDOK, "&Insert");
        };
        OnDialog([&](HWND hDlg) {
            // With a template, the CFileDialog object is attached to the child window; the dialog
            // that holds the standard controls is that window's parent.
            const HWND hChild = dlg.m_hWnd;
            ASSERT_NE(hChild, nullptr);
            EXPECT_EQ(::GetParent(hChild), hDlg);
            EXPECT_EQ(::IsDlgButtonChecked(hChild, kChildCheck), BST_CHECKED);
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, cmb1)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, stc2)));
            EXPECT_EQ(Text(hDlg, IDOK), "&Insert");
            // These rectangles are the state before resizing, kept to measure the movement further
            // down. All are in the dialog's coordinates.
            const RECT rcList = ItemRect(hDlg, ::GetDlgItem(hDlg, lst1));
            const RECT rcCancel = ItemRect(hDlg, ::GetDlgItem(hDlg, IDCANCEL));
            const RECT rcCheck = ItemRect(hDlg, ::GetDlgItem(hChild, kChildCheck));
            const RECT rcPreview = ItemRect(hDlg, ::GetDlgItem(hChild, kChildPreview));
            RECT rcClient{};
            ::GetClientRect(hDlg, &rcClient);
            // The child's controls lie apart from the standard ones, inside
            // the dialog.
            EXPECT_GE(rcCheck.top, rcCancel.bottom);
            EXPECT_LE(rcCheck.bottom, rcClient.bottom);
            // With a placeholder, the standard controls must fit into its area and the preview
            // must begin to the right of it. Without one, the child's controls start beneath the
            // standard part, so the preview lies below Cancel.
            if (row.bPlaced) {
                const RECT rcPlace = ItemRect(hDlg, ::GetDlgItem(hChild, stc32));
                EXPECT_GE(rcList.left, rcPlace.left);
                EXPECT_LE(rcList.right, rcPlace.right);
                EXPECT_LE(rcCancel.bottom, rcPlace.bottom);
                EXPECT_GE(rcPreview.left, rcPlace.right);
                EXPECT_GE(rcPreview.left, rcCancel.right);
                EXPECT_LE(rcPreview.right, rcClient.right);
            } else {
                EXPECT_GE(rcPreview.top, rcCancel.bottom);
            }
            // The standard controls still take the mouse.
            ClickListItem(hDlg, "b.tvt");
            EXPECT_EQ(Text(hDlg, edt1), "b.tvt");
            // Growing the dialog grows the list and moves what follows it.
            RECT rcWindow{};
            ::GetWindowRect(hDlg, &rcWindow);
            ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.right - rcWindow.left + 100,
                           rcWindow.bottom - rcWindow.top + 60, SWP_NOMOVE | SWP_NOZORDER);
            m_driver.RunUntilIdle();
            const RECT rcList2 = ItemRect(hDlg, ::GetDlgItem(hDlg, lst1));
            const RECT rcCancel2 = ItemRect(hDlg, ::GetDlgItem(hDlg, IDCANCEL));
            const RECT rcPreview2 = ItemRect(hDlg, ::GetDlgItem(hChild, kChildPreview));
            // The window grew by 100 across and 60 down. The list takes up all of it in size,
            // while the Cancel button keeps its size and moves.
            EXPECT_EQ(rcList2.right - rcList2.left, rcList.right - rcList.left + 100);
            EXPECT_EQ(rcList2.bottom - rcList2.top, rcList.bottom - rcList.top + 60);
            EXPECT_EQ(rcCancel2.left, rcCancel.left + 100);
            EXPECT_EQ(rcCancel2.top, rcCancel.top + 60);
            // The child's controls follow the side they are on: a preview to the right moves
            // across by 100 and one below moves down by 60, neither of them in both directions.
            EXPECT_EQ(rcPreview2.left, rcPreview.left + (row.bPlaced ? 100 : 0));
            EXPECT_EQ(rcPreview2.top, rcPreview.top + (row.bPlaced ? 0 : 60));
            // b.tvt is still in the name field from the click above, so OK accepts it and the
            // callback ends the dialog.
            Press(hDlg, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName().str(), Path("b.tvt"));
        EXPECT_EQ(dlg.m_events.front(), "init");
    }
}

TEST_F(FileDialogs, NameTheCodePageCannotHoldIsShownAndRefused)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
    CString field;
    bool bStayed = false;
    OnDialog([&](HWND hDlg) {
        // The item is found by the text shown, in which question marks stand for the two
        // characters outside the code page. That text is no longer the file's real name, so no
        // usable path can be given to the caller.
        ClickListItem(hDlg, kUnheld);
        field = Text(hDlg, edt1);
        ExpectBox(IDOK);
        Press(hDlg, IDOK);
        // The box is answered during the press, so the dialog should be back and still open here;
        // it then has to be cancelled.
        bStayed = ::IsWindowVisible(hDlg) != FALSE;
        Press(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(field, kUnheld);
    EXPECT_TRUE(bStayed);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("characters that this program cannot use"), std::string::npos) << m_boxes[0];
}

TEST_F(FileDialogs, FolderNobodyMayReadIsRefusedAndTheDialogStays)
{
    // The test folder must let another user pass through before the dialog runs as one, or the
    // locked folder would not be the one refused.
    testenv::LetOthersSearch(m_dir);
    // Permission bits do not stop a superuser, so the dialog runs without privileges to make the
    // refusal real. The outcome comes back as a number, and the zero expected below means that all
    // went well.
    const int nStatus = testenv::RunUnprivileged([&] {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        Items items;
        OnDialog([&](HWND hDlg) {
            ExpectBox(IDOK);
            ClickListItem(hDlg, "locked/", true);
            // Read after the refused double click: the list should still show the root, not an
            // empty folder.
            items = ListItems(hDlg);
            Press(hDlg, IDCANCEL);
        });
        if (dlg.DoModal() != IDCANCEL)
            return 1;
        // The codes say which part failed: 1 for the dialog's result, 2 for the box or its text, 3
        // for a list or folder that changed although the locked folder was refused.
        if (m_boxes.size() != 1 || m_boxes[0].find("cannot be opened") == std::string::npos)
            return 2;
        return items == kRootMaps && dlg.GetFolderPath().str() == m_dir ? 0 : 3;
    });
    EXPECT_EQ(nStatus, 0);
}

TEST_F(FileDialogs, TitleAndReadOnlyBoxFollowTheCaller)
{
    struct Row {
        const char* id;
        BOOL bOpen;
        const char* title;  // null: the dialog's own
        DWORD flags;
        bool bTick;  // the box clicked
        const char* caption;
        CString okText;
        bool bBoxShown;
        BOOL bReadOnly;
    };
    // Clicking the read-only box flips it, so the last two rows end differently: from clear to
    // ticked gives TRUE, from ticked through OFN_READONLY to clear gives FALSE.
    const Row rows[] = {
        {"open, own title, box hidden", TRUE, nullptr, OFN_HIDEREADONLY, false, "Open", "&Open", false,
         FALSE},
        {"save, own title", FALSE, nullptr, OFN_HIDEREADONLY, false, "Save As", "&Save", false, FALSE},
        {"caller's title", TRUE, "Insert Picture", OFN_HIDEREADONLY, false, "Insert Picture", "&Open", false,
         FALSE},
        {"box shown and ticked", TRUE, nullptr, 0, true, "Open", "&Open", true, TRUE},
        {"box shown ticked at first, then cleared", TRUE, nullptr, OFN_READONLY, true, "Open", "&Open", true,
         FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFileDialog dlg(row.bOpen, nullptr, nullptr, row.flags, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        // A null title leaves the dialog to use its own, "Open" or "Save As".
        dlg.m_ofn.lpstrTitle = row.title;
        char caption[64] = "";
        CString okText;
        bool bBoxShown = false;
        OnDialog([&](HWND hDlg) {
            ::GetWindowText(hDlg, caption, sizeof caption);
            okText = Text(hDlg, IDOK);
            const HWND hBox = ::GetDlgItem(hDlg, chx1);
            // The box counts as not shown whether it is missing or merely hidden; the flag does
            // not have to mean one or the other.
            bBoxShown = hBox != nullptr && ::IsWindowVisible(hBox);
            // The box is clicked before the name is accepted, as the preference is read from the
            // dialog when it closes.
            if (row.bTick)
                Press(hDlg, chx1);
            TypeAndOK(hDlg, "b.tvt");
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_STREQ(caption, row.caption);
        EXPECT_EQ(okText, row.okText);
        EXPECT_EQ(bBoxShown, row.bBoxShown);
        EXPECT_EQ(dlg.GetReadOnlyPref(), row.bReadOnly);
    }
}

TEST_F(FileDialogs, OpensWithTheNameFieldFocusedAndSelectedSoTypingReplacesIt)
{
    for (const bool bSave : {false, true}) {
        SCOPED_TRACE(bSave ? "save" : "open");
        // "Untitled" fills the field at the start. Were it not selected, the typed letters would
        // be added to it instead of taking its place.
        CFileDialog dlg(!bSave, "tvt", "Untitled", OFN_HIDEREADONLY, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_dir.c_str();
        OnDialog([&](HWND hDlg) {
            const HWND hEdit = ::GetDlgItem(hDlg, edt1);
            // The keys below go to whichever window has the focus; nothing in the callback sets
            // it, so the dialog itself must have done so.
            EXPECT_EQ(::GetFocus(), hEdit);
            // A person types the new name straight away and presses Enter.
            m_driver.TypeText("fresh");
            m_driver.PressKey(VK_RETURN);
            m_driver.RunUntilIdle();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The first five characters are compared because the default extension may follow. They
        // would differ if any of "Untitled" were left in front.
        EXPECT_EQ(dlg.GetFileName().str().substr(0, 5), "fresh");
    }
}
