// The desktop entry, the MIME types and their icons in the user's data folder.
#include "app/DesktopRegistration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/os/XdgFolder.h"

// Builds the desktop entry, the MIME description and the icons as strings from one table of file
// types, and installs or removes them below the user's data folder. ForUser fills in the folders;
// Write compares each file with its generated text and replaces those that differ; Remove deletes
// the same paths and then cleans mimeapps.list. Both derive their paths from the same helpers, so
// a changed name or folder affects both. RunDatabaseTools reads what is on disk and therefore
// belongs after Write or Remove.
extern char** environ;

namespace {

// The shell script in RunDatabaseTools spells this name out again, so the two must change
// together.
const char kDesktopFileName[] = "kestrav.desktop";

std::string ReadAll(const std::string& strPath)
{
    // A file that cannot be opened gives the same empty string as an empty file, so callers that
    // must tell them apart ask Exists as well.
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& strPath)
{
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0;
}

// Makes the folders of a path, as mkdir -p.
void MakeFolders(const std::string& strFolder)
{
    // Each '/' after the first character ends one parent to make: "/a/b" tries "/", then "/a", and
    // the call after the loop makes "/a/b". Results are ignored because a folder that already
    // exists is the usual case; a real failure shows when the file inside is opened.
    for (size_t n = 1; n != std::string::npos; n = strFolder.find('/', n + 1)) {
        std::string strPart = strFolder.substr(0, n);
        if (!strPart.empty())
            mkdir(strPart.c_str(), 0755);
    }
    mkdir(strFolder.c_str(), 0755);
}

// Replaces the file when its content differs, through a temporary file so
// that a reader never sees half of it; true when it wrote.
bool WriteIfChanged(const std::string& strPath, const std::string& strContent)
{
    // Without the Exists test a missing file would compare equal to empty content and never be
    // made.
    if (Exists(strPath) && ReadAll(strPath) == strContent)
        return false;
    MakeFolders(strPath.substr(0, strPath.rfind('/')));
    // The temporary file lies in the target's own folder, since rename replaces a file in one step
    // only within one file system.
    std::string strTemp = strPath + ".new";
    {
        std::ofstream out(strTemp, std::ios::binary | std::ios::trunc);
        out << strContent;
        // Flushing before the test brings out errors of buffered data, such as a full disk. The
        // enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            std::remove(strTemp.c_str());
            return false;
        }
    }
    if (std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        std::remove(strTemp.c_str());
        return false;
    }
    return true;
}

std::string IconName(const CDesktopFileType& type)
{
    // Icon themes look a type up with '-' for its '/': "application/x-kestrav-xml" becomes
    // "application-x-kestrav-xml". The type must contain a '/', as each table entry does.
    std::string strName = type.pszMimeType;
    strName[strName.find('/')] = '-';
    return strName;
}

std::string FileIcon(const CDesktopFileType& type)
{
    // A page with a folded corner and the kind's letters.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
    svg += "<path d=\"M8 3h22l10 10v32H8z\" fill=\"#ffffff\" stroke=\"#505050\" stroke-width=\"2\"/>\n";
    svg += "<path d=\"M30 3v10h10\" fill=\"#e0e0e0\" stroke=\"#505050\" stroke-width=\"2\"/>\n";
    // Colour and label go into the SVG unescaped, so the table must keep them free of XML's
    // special characters.
    svg += std::string("<rect x=\"11\" y=\"27\" width=\"26\" height=\"14\" rx=\"3\" fill=\"") + type.pszColour
        + "\"/>\n";
    svg += std::string(
               "<text x=\"24\" y=\"38\" font-family=\"sans-serif\" font-size=\"10\" font-weight=\"bold\" "
               "text-anchor=\"middle\" fill=\"#ffffff\">")
        + type.pszLabel + "</text>\n";
    svg += "</svg>\n";
    return svg;
}

std::string ProgramIcon()
{
    // A central theme and three branches.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
           "<path d=\"M24 24L8 10M24 24L40 12M24 24L12 40M24 24L38 38\" stroke=\"#405080\" "
           "stroke-width=\"3\"/>\n"
           "<rect x=\"3\" y=\"5\" width=\"12\" height=\"8\" rx=\"2\" fill=\"#e08030\"/>\n"
           "<rect x=\"34\" y=\"7\" width=\"12\" height=\"8\" rx=\"2\" fill=\"#40a040\"/>\n"
           "<rect x=\"5\" y=\"36\" width=\"12\" height=\"8\" rx=\"2\" fill=\"#3080d0\"/>\n"
           "<rect x=\"32\" y=\"34\" width=\"12\" height=\"8\" rx=\"2\" fill=\"#c04080\"/>\n"
           "<ellipse cx=\"24\" cy=\"24\" rx=\"11\" ry=\"7\" fill=\"#f0d040\" stroke=\"#405080\" "
           "stroke-width=\"2\"/>\n"
           "</svg>\n";
}

std::string IconFolder(const std::string& strDataHome, const char* pszContext)
{
    return strDataHome + "/icons/hicolor/scalable/" + pszContext;
}

std::string XmlEscape(const std::string& text)
{
    // Enough for element text, which is where MimeInfo uses it; quotes pass unchanged, so it does
    // not suit attribute values.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// A string value of a desktop entry: no line breaks, backslashes doubled.
std::string DesktopString(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Drops the lines that make this program the default of its own types
// from a mimeapps.list; true when the file is as it should be.
bool RemoveDefaults(const std::string& strPath)
{
    if (!Exists(strPath))
        return true;
    // The file is rebuilt line by line in memory, and lines that are not ours keep their order.
    std::istringstream in(ReadAll(strPath));
    std::string strKept;
    std::string line;
    bool bChanged = false;
    while (std::getline(in, line)) {
        bool bOurs = false;
        for (const CDesktopFileType& type : DesktopFileTypes()) {
            std::string strKey = std::string(type.pszMimeType) + "=";
            // rfind from position 0 can match only at the start of the line, and the '=' in the
            // key keeps a longer type name from matching.
            // "application/x-kestrav-xml=kestrav.desktop" is dropped, while the same key with only
            // another program's entry stays.
            if (line.rfind(strKey, 0) == 0 && line.find(kDesktopFileName) != std::string::npos) {
                bOurs = true;
                break;
            }
        }
        if (bOurs)
            bChanged = true;
        else
            strKept += line + "\n";
    }
    if (!bChanged)
        return true;
    WriteIfChanged(strPath, strKept);
    // WriteIfChanged returns false both for a failure and for equal content, so the result is
    // judged by reading the file back.
    return ReadAll(strPath) == strKept;
}

}  // namespace

const std::vector<CDesktopFileType>& DesktopFileTypes()
{
    // Built at the first call and kept for the life of the process, so the reference and the
    // literals' pointers stay valid. A new row reaches the entry, the MIME file, the icons and the
    // defaults without further code.
    static const std::vector<CDesktopFileType> types = {
        {"application/x-kestrav-document", "Tavolen Document", "*.tvd", "TVD", "#3070c0"},
        {"application/x-kestrav-template", "Tavolen Template", "*.tvt", "TVT", "#40a040"},
        {"application/x-kestrav-library", "Tavolen Library", "*.tvl", "TVL", "#c07020"},
        {"application/x-kestrav-xml", "XML for Tavolen", "*.tvx", "TVX", "#a03080"},
    };
    return types;
}

CDesktopRegistration CDesktopRegistration::ForUser(const std::string& strProgram, const std::string& strName)
{
    CDesktopRegistration registration;
    // A folder that comes back empty is kept as it is; Write, Remove and RunDatabaseTools test for
    // it before they build paths.
    registration.strDataHome = platform::XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    registration.strConfigHome = platform::XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    registration.strProgram = strProgram;
    registration.strName = strName.empty() ? std::string("Kestrav") : strName;
    return registration;
}

std::string CDesktopRegistration::DesktopFilePath() const
{
    return strDataHome + "/applications/" + kDesktopFileName;
}

std::string CDesktopRegistration::MimeFilePath() const
{
    return strDataHome + "/mime/packages/kestrav.xml";
}

std::string DesktopExecValue(const std::string& strProgram)
{
    // Inside double quotes '"', '`', '$' and '\' take a backslash; '%' is
    // a field code unless doubled.
    std::string strQuoted = "\"";
    // Two layers of escaping apply, quoting first and the string value second. The program
    // /opt/a$b becomes "/opt/a\$b" here and "/opt/a\\$b" in the file; a '%' in the path becomes
    // "%%".
    for (char c : strProgram) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            strQuoted += '\\';
        if (c == '%')
            strQuoted += '%';
        strQuoted += c;
    }
    // Added after the loop so that the '%' of this real field code is not doubled.
    strQuoted += "\" %f";
    return DesktopString(strQuoted);
}

std::string CDesktopRegistration::DesktopEntry() const
{
    std::string strTypes;
    // Each type ends with ';', the last one too, as desktop entry lists are written.
    for (const CDesktopFileType& type : DesktopFileTypes())
        strTypes += std::string(type.pszMimeType) + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name="
        + DesktopString(strName)
        + "\n"
          "GenericName=Mind Map Editor\n"
          "Comment=Draws and edits mind maps\n"
          "Exec="
        + DesktopExecValue(strProgram)
        + "\n"
          "Icon=kestrav\n"
          "Terminal=false\n"
          "Categories=Office;\n"
          "MimeType="
        + strTypes + "\n";
}

std::string CDesktopRegistration::MimeInfo()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const CDesktopFileType& type : DesktopFileTypes()) {
        xml += std::string("  <mime-type type=\"") + type.pszMimeType + "\">\n";
        xml += "    <comment>" + XmlEscape(type.pszComment) + "</comment>\n";
        // Comparing through std::string compares the characters; two char pointers would compare
        // only addresses.
        if (std::string(type.pszPattern) == "*.tvx")
            xml += "    <sub-class-of type=\"application/xml\"/>\n";
        xml += std::string("    <glob pattern=\"") + type.pszPattern + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

bool CDesktopRegistration::Write() const
{
    if (strDataHome.empty() || strProgram.empty())
        return false;
    bool bWrote = false;
    // The operator |= evaluates its right side even when bWrote is already true, so each file is
    // tried whatever happened to the others.
    bWrote |= WriteIfChanged(MimeFilePath(), MimeInfo());
    for (const CDesktopFileType& type : DesktopFileTypes())
        bWrote |= WriteIfChanged(IconFolder(strDataHome, "mimetypes") + "/" + IconName(type) + ".svg",
                                 FileIcon(type));
    bWrote |= WriteIfChanged(IconFolder(strDataHome, "apps") + "/kestrav.svg", ProgramIcon());
    bWrote |= WriteIfChanged(DesktopFilePath(), DesktopEntry());
    return bWrote;
}

bool CDesktopRegistration::Remove() const
{
    if (strDataHome.empty())
        return false;
    std::vector<std::string> files = {DesktopFilePath(), MimeFilePath(),
                                      IconFolder(strDataHome, "apps") + "/kestrav.svg"};
    for (const CDesktopFileType& type : DesktopFileTypes())
        files.push_back(IconFolder(strDataHome, "mimetypes") + "/" + IconName(type) + ".svg");
    bool bAllGone = true;
    for (const std::string& strFile : files) {
        // A file that was never there counts as gone. Other errors are remembered, but the loop
        // goes on to the remaining files.
        if (std::remove(strFile.c_str()) != 0 && errno != ENOENT)
            bAllGone = false;
    }
    if (!strConfigHome.empty())
        bAllGone &= RemoveDefaults(strConfigHome + "/mimeapps.list");
    return bAllGone;
}

void CDesktopRegistration::RunDatabaseTools(bool bSetDefaults) const
{
    if (strDataHome.empty())
        return;
    // The shell puts the tools in the background and ends at once: we wait
    // only for it. The folders come as arguments, never inside the script.
    std::vector<std::string> argv = {
        "/bin/sh",
        "-c",
        "( update-desktop-database -q \"$1\"; update-mime-database \"$2\";"
        " if [ \"$3\" = 1 ]; then shift 3; for t in \"$@\"; do xdg-mime default kestrav.desktop \"$t\"; "
        "done; fi"
        " ) </dev/null >/dev/null 2>&1 &",
        "sh",
        strDataHome + "/applications",
        strDataHome + "/mime",
        bSetDefaults ? "1" : "0",
    };
    // The types follow the three fixed arguments, so "shift 3" leaves just them in "$@". The "sh"
    // before those is the script's $0 and is not counted.
    for (const CDesktopFileType& type : DesktopFileTypes())
        argv.push_back(type.pszMimeType);
    std::vector<char*> args;
    // The pointers lead into argv's strings, so argv must not change from here until the spawn.
    for (std::string& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closes descriptors from 3 upwards in the child, so the background tools do not hold the
    // program's open files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    // A nonzero result means that no child was started, so there is nothing to wait for.
    if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        // Collects the shell so that it does not remain a zombie; a wait interrupted by a signal
        // is repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    posix_spawn_file_actions_destroy(&actions);
}
