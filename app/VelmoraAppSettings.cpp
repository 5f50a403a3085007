// The settings: the profile section "Default values" into the settings
// record and the folders, and back. Doubles are written and read in the C
// locale, so that a profile means the same in every language.
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/FileMessages.h"
#include "app/VelmoraApp.h"
#include "engine/cells/UnitTable.h"
#include "platform/base/CodePage.h"
#include "platform/os/DownloadFolder.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"

namespace {

// kDefaultValues in app/VelmoraAppShell.cpp spells the same name. Change both together, or the
// start dialog's switch would be written where LoadSettings does not look.
constexpr const char* kSection = "Default values";

// The name the user logged on with; empty when the system has none.
CString LoginName()
{
    // The account entry of the user id comes first, and the USER variable counts only when there
    // is no entry. With neither, the name stays empty.
    std::string name;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr)
        name = pw->pw_name;
    else if (const char* pszUser = std::getenv("USER"); pszUser != nullptr)
        name = pszUser;
    CString strName;
    // A name that cannot be converted to the program's text is given up whole, not shortened or
    // mangled.
    if (!platform::PathFromFileSystem(name, strName))
        return CString();
    return strName;
}

// Whether the bytes of the file are text a profile can hold: no NUL.
bool LooksLikeText(const CString& strPath)
{
    // A file that cannot be opened gives no bytes and so passes as text; CheckSettingsFile relies
    // on the profile's load result for that case.
    std::ifstream file(platform::PathToFileSystem(strPath), std::ios::binary);
    char buffer[4096];
    // A short last block makes read fail, yet its bytes still count. For 5000 bytes the first pass
    // takes 4096, the second fails with 904 read and is still searched, and the third reads none
    // and ends the loop.
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
        // Only the bytes just read are searched, since the rest of the buffer is left from the
        // block before or was never set.
        if (std::memchr(buffer, '\0', static_cast<size_t>(file.gcount())) != nullptr)
            return false;
    }
    return true;
}

// A free name beside the file for putting it aside.
CString AsideName(const CString& strPath)
{
    CString strAside = strPath + ".unreadable";
    // For a file "settings" the names tried are "settings.unreadable", then
    // "settings.unreadable-2", "-3" and so on, ending at "-999". The path goes in as an argument
    // and not as the format, so a percent sign in it does no harm.
    for (int n = 2; ::access(platform::PathToFileSystem(strAside).c_str(), F_OK) == 0 && n < 1000; ++n)
        strAside.Format("%s.unreadable-%d", static_cast<LPCTSTR>(strPath), n);
    return strAside;
}

}  // namespace

// Always a point and six decimals, whatever the locale: 2.5 becomes "2.500000", which
// ParseProfileDouble reads back.
CString FormatProfileDouble(double dValue)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), dValue, std::chars_format::fixed, 6);
    // The buffer fails only for huge values: 1e100 would need 101 digits before the point. The
    // page sizes LoadSettings accepts have at most six.
    if (result.ec != std::errc())
        return CString("0.000000");
    // to_chars writes no terminating NUL, so the length has to be passed.
    return CString(buffer, static_cast<int>(result.ptr - buffer));
}

// Writes dValue only on success, so a caller can put its default there first.
bool ParseProfileDouble(const CString& strText, double& dValue)
{
    const char* pszFirst = strText;
    const char* pszLast = pszFirst + strText.GetLength();
    // from_chars skips no blanks and takes no plus sign, so both are passed over by hand.
    while (pszFirst < pszLast && (*pszFirst == ' ' || *pszFirst == '\t'))
        ++pszFirst;
    if (pszFirst < pszLast && *pszFirst == '+')
        ++pszFirst;
    double dRead = 0.0;
    // Reading stops at the first character that does not fit, and the rest is ignored: "12.5 mm"
    // gives 12.5, while "12,5" gives 12.
    const auto result = std::from_chars(pszFirst, pszLast, dRead);
    // An empty text and an overflow are refused by the error code. "inf" and "nan" are valid for
    // from_chars and need the isfinite test.
    if (result.ec != std::errc() || result.ptr == pszFirst || !std::isfinite(dRead))
        return false;
    dValue = dRead;
    return true;
}

void CVelmoraApp::CheckSettingsFile()
{
    const CString strPath = GetProfilePath();
    if (strPath.IsEmpty())
        return;
    CProfileFile profile;
    const CProfileFile::LoadResult result = profile.Load(strPath);
    // No file is the usual state of a first start and calls for no message.
    if (result == CProfileFile::LoadResult::Missing)
        return;
    // Both tests are needed: a file can load and still contain NUL bytes.
    if (result == CProfileFile::LoadResult::Loaded && LooksLikeText(strPath))
        return;
    // The defaults, and the file kept aside so that the next save neither
    // fails on it nor loses it.
    const CString strAside = AsideName(strPath);
    // The rename can fail, for instance in a folder without write permission. The result decides
    // which path the message shows as the file's present place.
    const bool bMoved =
        std::rename(platform::PathToFileSystem(strPath).c_str(), platform::PathToFileSystem(strAside).c_str())
        == 0;
    // The aside name first: a path may itself hold "%1".
    CString strMessage = appfiles::LoadText(IDS_SETTINGS_UNREADABLE);
    strMessage.Replace("%2", bMoved ? strAside : strPath);
    strMessage.Replace("%1", strPath);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

int CVelmoraApp::ReadSettingInt(LPCTSTR pszKey, int nDefault, int nMin, int nMax)
{
    // -1 stands for a missing entry, as does a value out of range.
    const int nValue = static_cast<int>(GetProfileInt(kSection, pszKey, -1));
    // A value out of range gives the default and is not moved to the nearest bound: a
    // PageSizeIndex of 5, where 1 to 2 is allowed, reads as the default. Because of the marker, -1
    // can never be a setting of its own, even within the range.
    if (nValue == -1 || nValue < nMin || nValue > nMax)
        return nDefault;
    return nValue;
}

double CVelmoraApp::ReadSettingDouble(LPCTSTR pszKey, double dDefault, double dMin, double dMax)
{
    double dValue = dDefault;
    // Both bounds are included. The comparisons run only after a successful parse, and a missing
    // entry arrives as an empty text, which fails it.
    if (!ParseProfileDouble(GetProfileString(kSection, pszKey, ""), dValue) || dValue < dMin || dValue > dMax)
        return dDefault;
    return dValue;
}

CString CVelmoraApp::ReadSettingString(LPCTSTR pszKey, const CString& strDefault)
{
    const CString strValue = GetProfileString(kSection, pszKey, "");
    // An entry saved empty counts as missing. Settings where empty has a meaning of its own, such
    // as PathBrowser, are therefore read with GetProfileString directly.
    return strValue.IsEmpty() ? strDefault : strValue;
}

void CVelmoraApp::LoadSettings()
{
    // Has to come before the first entry is read, so that a damaged file is dealt with before its
    // values could be taken.
    CheckSettingsFile();
    CAppOptions& options = GetAppOptions();
    const CString strProgram = m_strProgramFolder;

    // Documents in the user's documents folder; what ships with the program
    // beside it.
    CString strDocuments = platform::GetDocumentsFolder();
    options.m_strPathDraw = ReadSettingString("PathDraw", strDocuments);
    // The folder is held twice, in the options record that SaveSettings writes and in this member.
    // The library, help and template folders below follow the same pattern.
    m_strDrawingFolder = options.m_strPathDraw;
    options.m_strPathLibrary =
        ReadSettingString("PathLibrary", strProgram + "/" + appfiles::LoadText(IDS_FOLDER_LIBRARIES));
    m_strLibraryFolder = options.m_strPathLibrary;
    options.m_strPathHelp =
        ReadSettingString("PathHelp", strProgram + "/" + appfiles::LoadText(IDS_FOLDER_HELP));
    m_strHelpFolder = options.m_strPathHelp;
    // Templates default to the libraries folder, not to one of their own.
    options.m_strPathTemplate =
        ReadSettingString("PathTemplate", strProgram + "/" + appfiles::LoadText(IDS_FOLDER_LIBRARIES));
    m_strTemplateFolder = options.m_strPathTemplate;
    // Empty: the desktop's browser.
    options.m_strPathBrowser = GetProfileString(kSection, "PathBrowser", "");
    // The default is the value already in the record, so without an entry the present one stays.
    options.m_strInetSearcher = ReadSettingString("InetSearcher", options.m_strInetSearcher);

    // A fresh record for the built-in defaults: the shared one may already hold loaded or changed
    // values when this runs again.
    const CAppOptions defaults;
    // Keeps the index below kUnitCount, so a profile cannot select a unit past the last.
    options.m_nMeasureIndex = ReadSettingInt("MeasureIndex", defaults.m_nMeasureIndex, 0, kUnitCount - 1);
    options.m_nPageSizeIndex = ReadSettingInt("PageSizeIndex", defaults.m_nPageSizeIndex, 1, 2);
    options.m_nCasePageSize = ReadSettingInt("CasePageSize", defaults.m_nCasePageSize, 0, 255);
    // The range is checked as an int before the narrowing to a byte. Otherwise a stored 257 would
    // wrap to 1 and pass as valid.
    options.m_nPageOrientation =
        static_cast<BYTE>(ReadSettingInt("PageOrientation", defaults.m_nPageOrientation, 1, 2));
    options.m_nValueOrFormula = ReadSettingInt("ValueOrFormula", defaults.m_nValueOrFormula, 0, 1);
    // Pages from a tenth of a millimetre up to ten metres.
    options.m_dPageSizeX = ReadSettingDouble("PageSizeX", defaults.m_dPageSizeX, 1.0, 100000.0);
    options.m_dPageSizeY = ReadSettingDouble("PageSizeY", defaults.m_dPageSizeY, 1.0, 100000.0);
    options.m_dSnapSensitive = ReadSettingDouble("SnapSensitive", defaults.m_dSnapSensitive, 0.0, 1000.0);
    options.m_nPrintSize = static_cast<BYTE>(ReadSettingInt("PrintSize", defaults.m_nPrintSize, 0, 255));
    options.m_nPrintSizeCount =
        static_cast<BYTE>(ReadSettingInt("PrintSizeCount", defaults.m_nPrintSizeCount, 0, 255));
    options.m_bShowStartDlg = ReadSettingInt("ShowStartDlg", defaults.m_bShowStartDlg, 0, 1);
    // The default is a plain 1 here and does not come from the defaults record.
    options.m_bStartUsingTemplate = ReadSettingInt("StartUsingTemplate", 1, 0, 1);
    // Depends on the template folder read above, so the two must stay in this order.
    options.m_strTemplateFile =
        ReadSettingString("TemplateFile", m_strTemplateFolder + "/" + appfiles::LoadText(IDS_BLANK_TEMPLATE));
    options.m_strTaskListFile = GetProfileString(kSection, "TaskListFile", "");
    options.m_bRollMainToolBar =
        static_cast<BYTE>(ReadSettingInt("RollMainToolBar", defaults.m_bRollMainToolBar, 0, 1));
    options.m_bRollHelpToolBar =
        static_cast<BYTE>(ReadSettingInt("RollHelpToolBar", defaults.m_bRollHelpToolBar, 0, 1));
    options.m_bRollTextToolBar =
        static_cast<BYTE>(ReadSettingInt("RollTextToolBar", defaults.m_bRollTextToolBar, 0, 1));
    options.m_bViewStatusBar =
        static_cast<BYTE>(ReadSettingInt("ViewStatusBar", defaults.m_bViewStatusBar, 0, 1));
    options.m_bViewTextNotesToolTips =
        static_cast<BYTE>(ReadSettingInt("ViewTextNotesToolTips", defaults.m_bViewTextNotesToolTips, 0, 1));
    // Without an entry the login name is used, and the next SaveSettings stores it as if the user
    // had typed it.
    options.m_strNickName = ReadSettingString("NickName", LoginName());
    // Kept only in a member. SaveSettings writes neither this folder nor ImagesPath below, so both
    // are read-only settings as far as these two methods go.
    m_strCentralThemesFolder = ReadSettingString(
        "PathCentralThemes", strProgram + "/" + appfiles::LoadText(IDS_FOLDER_CENTRAL_THEMES));
    options.m_dDistanceBetweenBranches =
        ReadSettingDouble("DistanceBetweenBranches", defaults.m_dDistanceBetweenBranches, 0.0, 100000.0);
    options.m_bViewSymbolsToolTips =
        static_cast<BYTE>(ReadSettingInt("ViewSymbolsToolTips", defaults.m_bViewSymbolsToolTips, 0, 1));
    options.m_bViewSymbolsBar =
        static_cast<BYTE>(ReadSettingInt("ViewSymbolsBar", defaults.m_bViewSymbolsBar, 0, 1));
    m_strImagesFolder = ReadSettingString("ImagesPath", strProgram);

    // The quick-symbol names and the map styles.
    GetAppHooks().loadMindMapSettings();
}

// Writes from the options record alone: a folder changed only in its member, such as
// m_strDrawingFolder, is not saved. The keys must match those LoadSettings reads, or a value comes
// back as its default.
void CVelmoraApp::SaveSettings()
{
    const CAppOptions& options = GetAppOptions();
    auto writeString = [this](LPCTSTR pszKey, const CString& strValue) {
        WriteProfileString(kSection, pszKey, strValue);
    };
    auto writeInt = [this](LPCTSTR pszKey, int nValue) { WriteProfileInt(kSection, pszKey, nValue); };
    // Stored as text, since the profile has only strings and integers: a width of 2100 is written
    // as "2100.000000".
    auto writeDouble = [this](LPCTSTR pszKey, double dValue) {
        WriteProfileString(kSection, pszKey, FormatProfileDouble(dValue));
    };
    writeString("PathDraw", options.m_strPathDraw);
    writeString("PathLibrary", options.m_strPathLibrary);
    writeString("PathHelp", options.m_strPathHelp);
    writeString("PathTemplate", options.m_strPathTemplate);
    writeString("InetSearcher", options.m_strInetSearcher);
    // May be written empty, which LoadSettings accepts as it stands.
    writeString("PathBrowser", options.m_strPathBrowser);
    // No range is checked on the way out; an invalid number is caught at the next load and
    // replaced by its default.
    writeInt("MeasureIndex", options.m_nMeasureIndex);
    writeInt("PageSizeIndex", options.m_nPageSizeIndex);
    writeInt("CasePageSize", options.m_nCasePageSize);
    writeInt("PageOrientation", options.m_nPageOrientation);
    writeInt("ValueOrFormula", options.m_nValueOrFormula);
    writeDouble("PageSizeX", options.m_dPageSizeX);
    writeDouble("PageSizeY", options.m_dPageSizeY);
    writeDouble("SnapSensitive", options.m_dSnapSensitive);
    writeInt("PrintSize", options.m_nPrintSize);
    writeInt("PrintSizeCount", options.m_nPrintSizeCount);
    // ProcessShellCommand also writes this entry, with 0, as soon as the user turns the start
    // dialog off, without waiting for a full save.
    writeInt("ShowStartDlg", options.m_bShowStartDlg);
    writeInt("StartUsingTemplate", options.m_bStartUsingTemplate);
    writeString("TemplateFile", options.m_strTemplateFile);
    writeString("TaskListFile", options.m_strTaskListFile);
    writeInt("ViewTextNotesToolTips", options.m_bViewTextNotesToolTips);
    writeString("NickName", options.m_strNickName);
    writeDouble("DistanceBetweenBranches", options.m_dDistanceBetweenBranches);
    writeInt("ViewSymbolsToolTips", options.m_bViewSymbolsToolTips);
    writeInt("ViewSymbolsBar", options.m_bViewSymbolsBar);
    writeInt("RollMainToolBar", options.m_bRollMainToolBar);
    writeInt("RollHelpToolBar", options.m_bRollHelpToolBar);
    writeInt("RollTextToolBar", options.m_bRollTextToolBar);
    writeInt("ViewStatusBar", options.m_bViewStatusBar);

    // The counterpart of the hook that ends LoadSettings; the quick-symbol names and map styles
    // are not among the entries above.
    GetAppHooks().saveMindMapSettings();
}
