// The program's place on the desktop: a desktop entry that opens its files,
// the MIME types of its four kinds of file (shared-mime-info) and their
// icons, all in the user's data folder. Written only when missing or
// changed, so that a start that changes nothing runs no tool; the desktop's
// database tools then run in the background, never waited for.
#pragma once

#include <string>
#include <vector>

struct CDesktopFileType {
    const char* pszMimeType;  // "application/x-kestrav-document"
    const char* pszComment;   // what the desktop calls such a file
    const char* pszPattern;   // "*.tvd" (matched ignoring case)
    const char* pszLabel;     // the letters on its icon
    const char* pszColour;    // the icon's colour, "#rrggbb"
};

// The documents, templates, libraries and XML exchange files.
const std::vector<CDesktopFileType>& DesktopFileTypes();

struct CDesktopRegistration {
    std::string strDataHome;    // $XDG_DATA_HOME (file-system name)
    std::string strConfigHome;  // $XDG_CONFIG_HOME, where mimeapps.list lies
    std::string strProgram;     // the executable's absolute file-system name
    std::string strName;        // the program's name ("Kestrav")

    // The user's folders from the environment; empty ones when the
    // environment names none.
    static CDesktopRegistration ForUser(const std::string& strProgram, const std::string& strName);

    std::string DesktopFilePath() const;  // .../applications/kestrav.desktop
    std::string MimeFilePath() const;     // .../mime/packages/kestrav.xml

    // The files' contents.
    std::string DesktopEntry() const;
    static std::string MimeInfo();

    // Writes what is missing or changed; true when anything was written.
    // A file that cannot be written is skipped without a word.
    bool Write() const;
    // Removes the entry, the types, their icons and the program's default
    // associations; true when nothing of them is left.
    bool Remove() const;
    // Runs update-desktop-database, update-mime-database and, after a
    // write, xdg-mime default for each type, in the background.
    void RunDatabaseTools(bool bSetDefaults) const;
};

// The Exec key's value for a program: quoted by the Desktop Entry rules
// (and escaped again as a string value), followed by " %f".
std::string DesktopExecValue(const std::string& strProgram);
