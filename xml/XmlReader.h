// CXMLReader: the state of one parse of an exchange file, from the parser's
// events to the element handlers and the builder. The parser binding
// (XmlParse.h) makes one per parse and hands it every event; the handlers of
// the elements, registered in the reader's dictionary, read their values and
// call the builder.
//
// Where an element may stand is decided here, before its handler runs: an
// element its container does not allow (AllowedChildren) and an element the
// format does not know are skipped with their whole subtree behind one
// warning and one invalid object; neither handler of a skipped element runs.
// A start handler may refuse its own element (SkipSubtree): its subtree is
// then skipped the same way and its end handler does not run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "xml/XmlCell.h"
#include "xml/XmlTags.h"

class CXMLBuilder;
class CXMLLog;
class CXMLReader;
class CTagDictionary;
class CGigaBuffer;

// The attributes of a start tag: the parser's array of alternating names and
// values, ending with a null name (null for none).
class XmlAttributes {
public:
    explicit XmlAttributes(const char* const* ppAttrs = nullptr)
        : m_ppAttrs(ppAttrs)
    {
    }
    // The value of the first attribute of the name (exact, with letter case);
    // null when absent.
    const char* Find(const char* pszName) const;
    std::optional<std::string> Get(const char* pszName) const;

private:
    const char* const* m_ppAttrs;
};

using XmlStartHandler = void (*)(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs);
using XmlEndHandler = void (*)(CXMLReader& reader, XmlTag tag);

// State of the element handlers that lives for one parse.
struct XmlElementState {
    // (XMLCORE)
    // The attributes of the open "Scale".
    std::optional<std::string> scaleType;
    std::optional<std::string> scaleCustom;
    bool bSmartConnector = false;
    int nLastProgressLine = 0;
    // (XMLCORE end)
    // (XMLELEMS)
    bool bInGuide = false;
    // The "Unit" of the measured cell being read (cells have no children).
    std::optional<std::string> unit;
    // A row's index read at its start for its end.
    std::optional<int> rowIndex;
    // The shape's mind-map role ("Misc").
    std::optional<int> miscRole;
    // The palette and font entry being read.
    int nColorIndex = 0;
    int nFontIndex = -1;
    // The double-click's formula and error text, read at its start.
    std::optional<std::string> dblClickFormula;
    std::optional<std::string> dblClickError;
    // The hyperlink table entry being read.
    std::optional<int> linkIndex;
    std::optional<int> linkKind;
    std::optional<int> linkPage;
    bool bLinkDocument = false;
    bool bLinkAutoParse = true;
    std::optional<std::string> linkTargetPage;
    // The layer being read is dropped (no or a bad number).
    bool bLayerIgnored = false;
    // (XMLELEMS end)
};

class CXMLReader {
public:
    // Longest element text or payload the reader keeps (256 MiB).
    static constexpr std::size_t kDefaultTextLimit = std::size_t(256) << 20;

    CXMLReader(CXMLBuilder& builder, CXMLLog& log, const CString& strPath);
    ~CXMLReader();
    CXMLReader(const CXMLReader&) = delete;
    CXMLReader& operator=(const CXMLReader&) = delete;

    void SetTextLimit(std::size_t nBytes) { m_nTextLimit = nBytes; }

    // The parser's events. The line is the parser's at the event.
    void SetLine(int nLine) { m_nLine = nLine; }
    void StartDocument();
    void StartElement(const char* pszName, const XmlAttributes& attrs);
    void EndElement();
    void Characters(const char* pText, std::size_t nLength);

    // For the handlers.
    CXMLBuilder& Builder() { return m_builder; }
    CXMLLog& Log() { return m_log; }
    const CString& FilePath() const { return m_strPath; }
    int CurrentLine() const { return m_nLine; }
    // Shapes and guides show the line reached once every 1,000 lines; a
    // line before the last shown (a new parse) starts the count again.
    void ShowProgressStep();
    XmlElementState& State() { return m_state; }
    // The text of the element being ended, as read (UTF-8, untrimmed).
    const std::string& CharData() const { return m_strCharData; }
    // The element that contains the one whose handler runs (None at the
    // outermost).
    XmlTag Parent() const;
    // Whether the element may stand where the one whose handler runs
    // stands: a handler learns its context from it.
    bool AllowedHere(XmlTag tag) const;

    // Called by a start handler: its element and subtree are skipped, its
    // end handler will not run; one invalid object. Open nothing before it.
    void SkipSubtree();

    // A warning: counted, added to the warning text and written to the parse
    // log with the line ("WARNING: <text>.Line: n"; with bEmptyTag the
    // empty-value form naming the element).
    void LogWarning(std::string_view text, bool bEmptyTag = false);
    void LogWarningById(UINT nId, bool bEmptyTag = false);

    // The records containers open for their children; the top is current.
    CXMLRecord& OpenRecord(XmlTag owner, int nSlots);
    // The current record when the container opened it, else null.
    CXMLRecord* RecordOf(XmlTag owner);
    // Slot k of the current record when one of the owners opened it and it
    // has that slot; null otherwise, so a cell never writes a foreign record.
    CXMLCell* Slot(std::initializer_list<XmlTag> owners, int k);
    void CloseRecord();
    std::size_t RecordDepth() const { return m_records.size(); }
    // The elements open (skipped ones not counted).
    std::size_t OpenDepth() const { return m_open.size(); }
    // The elements open, skipped ones too.
    std::size_t ElementDepth() const { return m_open.size() + static_cast<std::size_t>(m_nSkip); }

    // Payload mode: the element's text goes to the payload buffer, which
    // EndPayload decodes from base64 (absent when empty or invalid).
    void BeginPayload();
    std::optional<std::vector<std::uint8_t>> EndPayload();

    // Results for the import.
    int Warnings() const { return m_nWarnings; }
    int InvalidObjects() const { return m_nInvalidObjects; }
    void AddInvalidObject() { ++m_nInvalidObjects; }
    int TotalLines() const { return m_nTotalLines; }
    void SetTotalLines(int nLines) { m_nTotalLines = nLines; }
    const CString& WarningText() const { return m_strWarnings; }

private:
    struct OpenElement {
        XmlTag tag;
        XmlEndHandler pEnd;
    };

    void AppendText(const char* pText, std::size_t nLength);
    void StartSkip();

    CXMLBuilder& m_builder;
    CXMLLog& m_log;
    CString m_strPath;
    std::unique_ptr<CTagDictionary> m_pTags;
    std::unique_ptr<CGigaBuffer> m_pPayload;
    std::vector<OpenElement> m_open;
    std::vector<CXMLRecord> m_records;
    XmlElementState m_state;
    std::string m_strCharData;
    CString m_strWarnings;
    std::size_t m_nTextLimit = kDefaultTextLimit;
    int m_nLine = 0;
    int m_nSkip = 0;
    int m_nWarnings = 0;
    int m_nInvalidObjects = 0;
    int m_nTotalLines = 0;
    bool m_bSuppressChars = true;
    bool m_bPayload = false;
    bool m_bSkipRequested = false;
};
