// The parse of an exchange file: libxml2's push parser fed through the
// platform's file API, its events handed to a CXMLReader. The parse answers
// an error record; reporting it to the user is a separate step, so a parse
// can run where no window may open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/String.h"
#include "xml/XmlReader.h"

class CXMLBuilder;
class CXMLLog;

// What ended a parse early, by the family of the exception that ended it.
enum class XmlErrorKind {
    None,
    Corrupt,      // ErrCorrupt
    Fatal,        // the parser's own error (ErrFatalError)
    File,         // the file is empty or cannot be read
    EndsEarly,    // the input ended inside the document's root element
    MemAlloc,     // ErrMemAlloc or std::bad_alloc
    Internal,     // ErrInternalError
    LoadLibrary,  // ErrLoadDLL
    Family,       // any other member of base_excp
    Other,        // anything else
};

struct XmlParseError {
    XmlErrorKind kind = XmlErrorKind::None;
    std::string text;  // the exception's text, at most 255 bytes
    int nLine = 0;
};

struct XmlParseResult {
    bool bOk = false;
    XmlParseError error;
    int nWarnings = 0;
    int nInvalidObjects = 0;
    int nTotalLines = 0;
    CString strWarnings;
    // Elements and records still open when the parse ended (0 after a
    // whole document).
    int nOpenElements = 0;
    int nOpenRecords = 0;
};

struct XmlParseOptions {
    // Bytes handed to the parser at a time (the callbacks do not depend on it).
    std::size_t nPiece = 65536;
    std::size_t nTextLimit = CXMLReader::kDefaultTextLimit;
};

// Parses the file into the builder. The parse log gets, after a failure, the
// line "Break on error at line n" and its closing line; the parser and the
// file are released on every path.
XmlParseResult ParseXmlFile(const CString& strPath, CXMLBuilder& builder, CXMLLog& log,
                            const XmlParseOptions& options = {});
// The same for a text in memory; strPath names it in messages.
XmlParseResult ParseXmlText(std::string_view text, const CString& strPath, CXMLBuilder& builder, CXMLLog& log,
                            const XmlParseOptions& options = {});

// The message the user reads for the error (message box text and icon).
CString ParseErrorMessage(const XmlParseError& error, const CString& strPath);
UINT ParseErrorIcon(const XmlParseError& error);
// Shows the error in a message box captioned "XML parser" (no owner).
void ReportParseError(const XmlParseError& error, const CString& strPath);
