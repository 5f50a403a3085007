// Importing an outline file: one new document per map of the file, titled
// after the file (name1 ... nameN when it holds more than one), built from
// its text. What the application does for it (documents, frames, the FTP
// origin, messages) comes through COutlineImportHost, which tests play.
#pragma once

#include <string_view>

#include "platform/base/String.h"

class COutlineImportHost {
public:
    virtual ~COutlineImportHost() = default;
    // A new document for the next map; false when none could be made.
    virtual bool NewMap() = 0;
    virtual void SetMapTitle(const CString& strTitle) = 0;
    // Builds the map (lines ending in CR) on the new document's map view;
    // CCancelException when the user cancels.
    virtual void BuildMap(std::string_view text) = 0;
    // Closes the document under construction.
    virtual void CloseMap() = 0;
    // The first map's frame, remembered and later brought to the top.
    virtual void RememberFirstFrame() = 0;
    virtual void BringFirstFrameToTop() = 0;
    // The last document takes the pending FTP origin, when there is one.
    virtual void GiveFtpOrigin() = 0;
    // Tells the user (a message box).
    virtual void Report(const CString& strText) = 0;
};

// Reads and imports the file. A file that cannot be read whole, holds a NUL
// byte or more than 64 MiB, or is empty is reported, naming it, and makes
// no document. The current folder is not changed.
void ImportOutlineFile(COutlineImportHost& host, const CString& strPath);
