// libxml2's push parser behind the reader. No exception crosses libxml2's
// frames: every callback catches what the reader, a handler or the builder
// throws, keeps the first failure and stops the parser; the driver answers it
// once xmlParseChunk has returned.
#include "xml/XmlParse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/user/MessageBox.h"
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlLog.h"
#include "xml/XmlNesting.h"

namespace {

// One parse: the reader, the parser context and the first failure.
struct ParseSession {
    explicit ParseSession(CXMLReader& r)
        : reader(r)
    {
    }

    CXMLReader& reader;
    xmlParserCtxtPtr pContext = nullptr;
    XmlParseError error;
    std::string attributes;  // scratch for decoded attribute values
    std::string generic;     // what the parser reported outside the callbacks
    bool bAtEnd = false;     // the input is all given: the parser is told it ends

    bool Failed() const { return error.kind != XmlErrorKind::None; }
    int Line() const { return pContext ? xmlSAX2GetLineNumber(pContext) : 0; }
    void Fail(XmlErrorKind kind, const char* pszText, int nLine)
    {
        if (Failed())
            return;
        error.kind = kind;
        error.text = pszText;
        error.text.resize(CutAtCharacter(error.text.c_str(), base_excp::kMaxText));
        error.nLine = nLine;
        if (pContext)
            xmlStopParser(pContext);
    }
};

// Runs a callback's work, turning whatever it throws into the session's
// failure.
template <class Work>
void Guard(ParseSession& session, Work&& work)
{
    if (session.Failed())
        return;
    try {
        work();
    } catch (const ErrCorrupt& e) {
        session.Fail(XmlErrorKind::Corrupt, e.GetText(), e.GetCode());
    } catch (const ErrFatalError& e) {
        session.Fail(XmlErrorKind::Fatal, e.GetText(), e.GetCode());
    } catch (const ErrMemAlloc& e) {
        session.Fail(XmlErrorKind::MemAlloc, e.GetText(), session.Line());
    } catch (const ErrInternalError& e) {
        session.Fail(XmlErrorKind::Internal, e.GetText(), session.Line());
    } catch (const ErrLoadDLL& e) {
        session.Fail(XmlErrorKind::LoadLibrary, e.GetText(), session.Line());
    } catch (const base_excp& e) {
        session.Fail(XmlErrorKind::Family, e.GetText(), session.Line());
    } catch (const std::bad_alloc&) {
        session.Fail(XmlErrorKind::MemAlloc, "", session.Line());
    } catch (...) {
        session.Fail(XmlErrorKind::Other, "", session.Line());
    }
}

ParseSession& SessionOf(void* pData)
{
    return *static_cast<ParseSession*>(pData);
}

void OnStartDocument(void* pData)
{
    ParseSession& s = SessionOf(pData);
    Guard(s, [&] { s.reader.StartDocument(); });
}

// An attribute value as written: the parser keeps '&' as "&#38;" when it
// does not substitute entities, and no other '&' can remain in a value.
const char* DecodedValue(const char* pszValue, std::string& scratch, std::vector<std::size_t>& offsets)
{
    if (!std::strstr(pszValue, "&#38;"))
        return pszValue;
    offsets.push_back(scratch.size());
    for (const char* p = pszValue; *p;) {
        if (std::strncmp(p, "&#38;", 5) == 0) {
            scratch += '&';
            p += 5;
        } else {
            scratch += *p++;
        }
    }
    scratch += '\0';
    return nullptr;
}

void OnStartElement(void* pData, const xmlChar* pszName, const xmlChar** ppAttrs)
{
    ParseSession& s = SessionOf(pData);
    Guard(s, [&] {
        s.reader.SetLine(s.Line());
        // The push parser keeps no limit of its own on nesting; the reader
        // takes as deep as the writer writes and no deeper.
        if (s.reader.ElementDepth() >= static_cast<std::size_t>(xmlnesting::kMaxElements)) {
            char szText[64];
            std::snprintf(szText, sizeof szText, "Excessive depth in document: %d", xmlnesting::kMaxElements);
            s.Fail(XmlErrorKind::Fatal, szText, s.Line());
            return;
        }
        const char* const* ppRaw = reinterpret_cast<const char* const*>(ppAttrs);
        bool bDecode = false;
        for (const char* const* pp = ppRaw; pp && *pp; pp += 2)
            bDecode = bDecode || (pp[1] && std::strstr(pp[1], "&#38;"));
        if (!bDecode) {
            s.reader.StartElement(reinterpret_cast<const char*>(pszName), XmlAttributes(ppRaw));
            return;
        }
        // Values with "&#38;" are rebuilt in one buffer; the array points
        // into it once it no longer grows.
        std::vector<const char*> attrs;
        std::vector<std::size_t> offsets;
        std::vector<int> rebuilt;
        s.attributes.clear();
        for (const char* const* pp = ppRaw; *pp; pp += 2) {
            attrs.push_back(*pp);
            const char* psz = pp[1] ? DecodedValue(pp[1], s.attributes, offsets) : nullptr;
            if (pp[1] && !psz)
                rebuilt.push_back(static_cast<int>(attrs.size()));
            attrs.push_back(psz);
        }
        attrs.push_back(nullptr);
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            attrs[rebuilt[i]] = s.attributes.data() + offsets[i];
        s.reader.StartElement(reinterpret_cast<const char*>(pszName), XmlAttributes(attrs.data()));
    });
}

void OnEndElement(void* pData, const xmlChar*)
{
    ParseSession& s = SessionOf(pData);
    Guard(s, [&] {
        s.reader.SetLine(s.Line());
        s.reader.EndElement();
    });
}

void OnCharacters(void* pData, const xmlChar* pText, int nLength)
{
    ParseSession& s = SessionOf(pData);
    Guard(s, [&] {
        s.reader.Characters(reinterpret_cast<const char*>(pText), static_cast<std::size_t>(nLength));
    });
}

// Whether the error is the input running out inside the root element: the
// parser, told that the input ends, says "Extra content at the end of the
// document" or stops at the unfinished tag where the bytes end. Either way
// the file was cut off.
bool EndsInsideTheDocument(const ParseSession& s)
{
    if (!s.bAtEnd || s.reader.OpenDepth() == 0 || !s.pContext)
        return false;
    if (s.pContext->lastError.code == XML_ERR_DOCUMENT_END)
        return true;
    const xmlParserInputPtr pInput = s.pContext->input;
    return pInput != nullptr && pInput->cur != nullptr && pInput->end != nullptr
        && pInput->cur >= pInput->end;
}

// The parser's errors and fatal errors alike end the parse with its message
// and line, as the parser recorded them before calling here.
void OnError(void* pData, const char* pszFormat, ...)
{
    ParseSession& s = SessionOf(pData);
    if (s.Failed())
        return;
    if (EndsInsideTheDocument(s)) {
        s.Fail(XmlErrorKind::EndsEarly, "", s.Line());
        return;
    }
    std::string text;
    int nLine = s.Line();
    if (s.pContext && s.pContext->lastError.message) {
        text = s.pContext->lastError.message;
        nLine = s.pContext->lastError.line;
    } else {
        char szText[base_excp::kMaxText + 1];
        va_list args;
        va_start(args, pszFormat);
        std::vsnprintf(szText, sizeof szText, pszFormat, args);
        va_end(args);
        text = szText;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    s.Fail(XmlErrorKind::Fatal, text.c_str(), nLine);
}

// Messages the parser gives outside its callbacks (a failed conversion of
// the input's encoding): kept for the record instead of going to stderr.
void OnGenericError(void* pData, const char* pszFormat, ...)
{
    ParseSession& s = SessionOf(pData);
    if (s.generic.size() >= base_excp::kMaxText)
        return;
    char szText[base_excp::kMaxText + 1];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szText, sizeof szText, pszFormat, args);
    va_end(args);
    s.generic += szText;
}

// Sends the parser's stray messages to the session while it parses.
class GenericErrorsTo {
public:
    explicit GenericErrorsTo(ParseSession& session)
        : m_pPrevious(xmlGenericError)
        , m_pPreviousContext(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(&session, OnGenericError);
    }
    ~GenericErrorsTo() { xmlSetGenericErrorFunc(m_pPreviousContext, m_pPrevious); }
    GenericErrorsTo(const GenericErrorsTo&) = delete;
    GenericErrorsTo& operator=(const GenericErrorsTo&) = delete;

private:
    xmlGenericErrorFunc m_pPrevious;
    void* m_pPreviousContext;
};

// A chunk the parser refused without calling back (a failed conversion of
// the input's encoding) ends the parse like any other error.
void CheckChunk(ParseSession& s, int nResult)
{
    if (nResult == 0 || s.Failed())
        return;
    std::string text = s.generic;
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (text.empty())
        text = "the parser stopped with error " + std::to_string(nResult);
    s.Fail(XmlErrorKind::Fatal, text.c_str(), s.Line());
}

xmlEntityPtr NoEntity(void*, const xmlChar*)
{
    return nullptr;
}

xmlParserInputPtr NoInput(void*, const xmlChar*, const xmlChar*)
{
    return nullptr;
}

int AnswerNo(void*)
{
    return 0;
}

// CDATA sections, comments, processing instructions, entity references and
// the parser's warnings give nothing.
void IgnoreText(void*, const xmlChar*, int)
{
}
void IgnoreName(void*, const xmlChar*)
{
}
void IgnorePair(void*, const xmlChar*, const xmlChar*)
{
}
void IgnoreWarning(void*, const char*, ...)
{
}

xmlSAXHandler MakeSaxHandler()
{
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // The older record: start tags come as a name and a flat array of
    // attribute names and values.
    sax.startDocument = OnStartDocument;
    sax.startElement = OnStartElement;
    sax.endElement = OnEndElement;
    sax.characters = OnCharacters;
    sax.error = OnError;
    sax.fatalError = OnError;
    sax.cdataBlock = IgnoreText;
    sax.ignorableWhitespace = IgnoreText;
    sax.comment = IgnoreName;
    sax.reference = IgnoreName;
    sax.processingInstruction = IgnorePair;
    sax.warning = IgnoreWarning;
    sax.isStandalone = AnswerNo;
    sax.hasInternalSubset = AnswerNo;
    sax.hasExternalSubset = AnswerNo;
    sax.resolveEntity = NoInput;
    sax.getEntity = NoEntity;
    sax.getParameterEntity = NoEntity;
    return sax;
}

// Feeds pieces to the parser; the source answers the next piece (empty at
// the end) or throws.
template <class Source>
XmlParseResult Run(const CString& strPath, CXMLBuilder& builder, CXMLLog& log, const XmlParseOptions& options,
                   Source&& next)
{
    CXMLReader reader(builder, log, strPath);
    reader.SetTextLimit(options.nTextLimit);
    ParseSession session(reader);
    GenericErrorsTo stray(session);
    xmlSAXHandler sax = MakeSaxHandler();
    builder.ResetTablesDone();
    try {
        std::string_view piece = next();
        if (piece.empty()) {
            session.Fail(XmlErrorKind::File, "the file is empty", 0);
        } else {
            session.pContext = xmlCreatePushParserCtxt(&sax, &session, piece.data(),
                                                       static_cast<int>(piece.size()),
                                                       static_cast<const char*>(strPath));
            if (!session.pContext) {
                session.Fail(XmlErrorKind::MemAlloc, "", 0);
            } else {
                xmlCtxtUseOptions(session.pContext, XML_PARSE_NONET);
                while (!session.Failed()) {
                    piece = next();
                    if (piece.empty())
                        break;
                    CheckChunk(
                        session,
                        xmlParseChunk(session.pContext, piece.data(), static_cast<int>(piece.size()), 0));
                }
                if (!session.Failed()) {
                    session.bAtEnd = true;
                    CheckChunk(session, xmlParseChunk(session.pContext, nullptr, 0, 1));
                }
            }
        }
    } catch (const CFileException& e) {
        const char* pszCause = e.m_lOsError > 0 ? std::strerror(static_cast<int>(e.m_lOsError))
                                                : "read error";
        session.Fail(XmlErrorKind::File, pszCause, 0);
    } catch (const std::bad_alloc&) {
        session.Fail(XmlErrorKind::MemAlloc, "", session.Line());
    }
    if (session.pContext) {
        // Declarations of entities are kept by the parser in a document of
        // its own, which the context does not free.
        if (session.pContext->myDoc)
            xmlFreeDoc(session.pContext->myDoc);
        xmlFreeParserCtxt(session.pContext);
        session.pContext = nullptr;
    }
    XmlParseResult result;
    result.bOk = !session.Failed();
    result.error = session.error;
    result.nWarnings = reader.Warnings();
    result.nInvalidObjects = reader.InvalidObjects();
    result.nTotalLines = reader.TotalLines();
    result.strWarnings = reader.WarningText();
    result.nOpenElements = static_cast<int>(reader.OpenDepth());
    result.nOpenRecords = static_cast<int>(reader.RecordDepth());
    if (!result.bOk) {
        if (!log.IsOpen())
            log.Start(CXMLLog::kLogName);
        CString strBreak;
        strBreak.LoadString(IDS_XML_BREAK_ON_ERROR);
        log << static_cast<const char*>(strBreak) << result.error.nLine << "\r\n";
        log.Finish();
    }
    return result;
}

}  // namespace

XmlParseResult ParseXmlText(std::string_view text, const CString& strPath, CXMLBuilder& builder, CXMLLog& log,
                            const XmlParseOptions& options)
{
    const std::size_t nPiece = options.nPiece ? options.nPiece : 1;
    return Run(strPath, builder, log, options, [&]() -> std::string_view {
        const std::string_view piece = text.substr(0, std::min(nPiece, text.size()));
        text.remove_prefix(piece.size());
        return piece;
    });
}

XmlParseResult ParseXmlFile(const CString& strPath, CXMLBuilder& builder, CXMLLog& log,
                            const XmlParseOptions& options)
{
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        XmlParseResult result;
        result.error.kind = XmlErrorKind::File;
        result.error.text = error.m_lOsError > 0 ? std::strerror(static_cast<int>(error.m_lOsError))
                                                 : "cannot open";
        if (!log.IsOpen())
            log.Start(CXMLLog::kLogName);
        CString strBreak;
        strBreak.LoadString(IDS_XML_BREAK_ON_ERROR);
        log << static_cast<const char*>(strBreak) << 0 << "\r\n";
        log.Finish();
        return result;
    }
    const std::size_t nPiece = std::min<std::size_t>(options.nPiece ? options.nPiece : 1, 1 << 20);
    std::vector<char> buffer(nPiece);
    return Run(strPath, builder, log, options, [&]() -> std::string_view {
        const UINT nRead = file.Read(buffer.data(), static_cast<UINT>(buffer.size()));
        return std::string_view(buffer.data(), nRead);
    });
}

CString ParseErrorMessage(const XmlParseError& error, const CString& strPath)
{
    CString format;
    CString text;
    switch (error.kind) {
    case XmlErrorKind::Corrupt:
        format.LoadString(IDS_XML_CORRUPT);
        text.Format(format, error.text.c_str());
        break;
    case XmlErrorKind::Fatal:
    case XmlErrorKind::File:
        format.LoadString(IDS_XML_PARSE_TERMINATED);
        text.Format(format, error.text.c_str(), error.nLine, static_cast<const char*>(strPath));
        break;
    case XmlErrorKind::EndsEarly:
        format.LoadString(IDS_XML_FILE_ENDS_EARLY);
        text.Format(format, static_cast<const char*>(strPath), error.nLine);
        break;
    case XmlErrorKind::MemAlloc:
        text.LoadString(IDS_XML_OUT_OF_MEMORY);
        break;
    case XmlErrorKind::Internal:
        format.LoadString(IDS_XML_INTERNAL_ERROR);
        text.Format(format, error.text.c_str());
        break;
    case XmlErrorKind::LoadLibrary:
        text.LoadString(IDS_XML_LIBRARY_ERROR);
        break;
    case XmlErrorKind::Family:
        format.LoadString(IDS_XML_EXCEPTION_TEXT);
        text.Format(format, error.text.c_str());
        break;
    case XmlErrorKind::Other:
        text.LoadString(IDS_XML_CRITICAL_ERROR);
        break;
    case XmlErrorKind::None:
        break;
    }
    return text;
}

UINT ParseErrorIcon(const XmlParseError& error)
{
    return error.kind == XmlErrorKind::MemAlloc ? MB_ICONWARNING : MB_ICONHAND;
}

void ReportParseError(const XmlParseError& error, const CString& strPath)
{
    if (error.kind == XmlErrorKind::None)
        return;
    MessageBox(nullptr, ParseErrorMessage(error, strPath), "XML parser", MB_OK | ParseErrorIcon(error));
}
