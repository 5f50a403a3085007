// CFtpLocation: where a file came from on an FTP server: the FTP dialog's
// four connection strings, in the dialog's order. A document keeps one to
// send itself back; the application keeps one while it opens a received
// file.
#pragma once

#include "platform/base/String.h"

class CFtpLocation {
public:
    CString m_strConnection1;
    CString m_strConnection2;
    CString m_strConnection3;
    CString m_strConnection4;
};
