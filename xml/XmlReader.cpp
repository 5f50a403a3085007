// The reader's dispatch of the parser's events to the element handlers, its
// warnings, records and payload mode.
#include "xml/XmlReader.h"

#include <bitset>
#include <cstring>

#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlLog.h"
#include "xml/XmlPayload.h"
#include "xml/XmlTagDictionary.h"

namespace {

using TagSet = std::bitset<kXmlTagCount + 1>;

// The allowed children of every element as one bit set each, built once
// from the table.
const TagSet& AllowedSet(XmlTag container)
{
    // The loop starts at 1, so set 0 stays empty; the extra element lets a tag's number serve
    // directly as its index.
    static const std::vector<TagSet> sets = [] {
        std::vector<TagSet> all(kXmlTagCount + 1);
        for (int n = 1; n <= kXmlTagCount; ++n) {
            for (const XmlTag child : AllowedChildren(static_cast<XmlTag>(n)))
                all[n].set(static_cast<std::size_t>(child));
        }
        return all;
    }();
    return sets[static_cast<std::size_t>(container)];
}

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

}  // namespace

const char* XmlAttributes::Find(const char* pszName) const
{
    if (!m_ppAttrs)
        return nullptr;
    // Names and values alternate, so a step of two compares names only and pp[1] is the value
    // beside the match.
    for (const char* const* pp = m_ppAttrs; *pp; pp += 2) {
        if (std::strcmp(*pp, pszName) == 0)
            return pp[1];
    }
    return nullptr;
}

// Returns a copy, which a start handler can keep in the parse state for its end handler.
std::optional<std::string> XmlAttributes::Get(const char* pszName) const
{
    const char* psz = Find(pszName);
    if (!psz)
        return std::nullopt;
    return std::string(psz);
}

CXMLReader::CXMLReader(CXMLBuilder& builder, CXMLLog& log, const CString& strPath)
    : m_builder(builder)
    , m_log(log)
    , m_strPath(strPath)
    , m_pTags(std::make_unique<CTagDictionary>(512))
{
    // The builder reports its warnings and invalid objects through this pointer. The destructor
    // clears it, so the builder must outlive the reader.
    m_builder.AttachReader(this);
}

CXMLReader::~CXMLReader()
{
    m_builder.AttachReader(nullptr);
}

void CXMLBuilder::Warn(UINT nId)
{
    if (m_pReader != nullptr)
        m_pReader->LogWarningById(nId);
}

void CXMLBuilder::AddInvalidObject()
{
    if (m_pReader != nullptr)
        m_pReader->AddInvalidObject();
}

void CXMLReader::StartDocument()
{
    // The dictionary is filled once, even if the same reader gets a second document start.
    if (m_pTags->GetCount() == 0)
        RegisterTags(*m_pTags);
    m_bSuppressChars = true;
}

// A start handler runs before its element is pushed and an end handler after it is popped, so the
// top is the container in both.
XmlTag CXMLReader::Parent() const
{
    return m_open.empty() ? XmlTag::None : m_open.back().tag;
}

bool CXMLReader::AllowedHere(XmlTag tag) const
{
    return AllowedSet(Parent()).test(static_cast<std::size_t>(tag));
}

// The count of 1 stands for the refused element itself. A child raises it to 2, the child's end
// lowers it to 1, and the element's own end to 0, where normal reading resumes.
void CXMLReader::StartSkip()
{
    m_nSkip = 1;
    ++m_nInvalidObjects;
}

// Only a request: the start handler is still running, and StartElement begins the skip once it
// returns.
void CXMLReader::SkipSubtree()
{
    m_bSkipRequested = true;
}

void CXMLReader::StartElement(const char* pszName, const XmlAttributes& attrs)
{
    // Only text after an element's last start tag is kept, and only up to the next end tag. In
    // <A>x<B>y</B>z</A> the handler of B sees "y" and that of A an empty text.
    m_strCharData.clear();
    m_bSuppressChars = false;
    // Tested before the lookup, so unknown or misplaced names inside a skipped subtree add no
    // further warnings or invalid objects.
    if (m_nSkip > 0) {
        ++m_nSkip;
        return;
    }
    const CTagRecord* pRecord = m_pTags->Lookup(pszName);
    if (!pRecord) {
        CString text;
        text.Format(LoadText(IDS_XML_UNRECOGNIZED_TAG), m_nLine, static_cast<const char*>(m_strPath),
                    pszName);
        LogWarning(static_cast<const char*>(text));
        StartSkip();
        return;
    }
    const XmlTag tag = pRecord->tag;
    // The document element stands only outermost, where nothing else may.
    const bool bAllowed = m_open.empty() ? tag == XmlTag::TavolenDocument : AllowedHere(tag);
    if (!bAllowed) {
        // A misplaced element may still be read: "Anywhere" passes silently and "Tolerated" logs
        // the tag's name. The others are skipped, with the tag's own message if it was registered
        // with one.
        switch (PlacementOf(tag)) {
        case XmlPlacement::Anywhere:
            break;
        case XmlPlacement::Tolerated:
            LogWarning(XmlTagName(tag));
            break;
        default: {
            CString text;
            text.Format(LoadText(pRecord->nMisplacedId ? pRecord->nMisplacedId : IDS_XML_MISPLACED_TAG),
                        XmlTagName(tag));
            LogWarning(static_cast<const char*>(text));
            StartSkip();
            return;
        }
        }
    }
    m_bSkipRequested = false;
    if (pRecord->pStart)
        pRecord->pStart(*this, tag, attrs);
    if (m_bSkipRequested) {
        m_bSkipRequested = false;
        StartSkip();
        return;
    }
    // Pushed only after the start handler has accepted the element, so a refused one has no entry
    // here and its end handler cannot run.
    m_open.push_back(OpenElement{tag, pRecord->pEnd});
}

void CXMLReader::EndElement()
{
    m_bSuppressChars = true;
    if (m_nSkip > 0) {
        // Text after a skipped element belongs to no element, as after any
        // other child.
        --m_nSkip;
        m_strCharData.clear();
        return;
    }
    if (m_open.empty())
        return;
    // Copied first, because pop_back destroys the entry; the pop comes before the handler so that
    // Parent() names the container.
    const OpenElement element = m_open.back();
    m_open.pop_back();
    if (element.pEnd)
        element.pEnd(*this, element.tag);
    m_strCharData.clear();
}

void CXMLReader::Characters(const char* pText, std::size_t nLength)
{
    if (m_bSuppressChars || m_nSkip > 0)
        return;
    // Payload text bypasses m_strCharData, so CharData() stays empty for such an element.
    if (m_bPayload) {
        m_pPayload->Append(pText, nLength);
        return;
    }
    AppendText(pText, nLength);
}

void CXMLReader::AppendText(const char* pText, std::size_t nLength)
{
    // Comparing with the room left avoids an overflow in a sum. With a limit of 10 and 8 bytes
    // held, 2 more fit and 3 throw. The limit must not drop below the text already held.
    if (nLength > m_nTextLimit - m_strCharData.size()) {
        char szText[128];
        std::snprintf(szText, sizeof szText, "Text longer than %zu bytes", m_nTextLimit);
        throw ErrBufTooLarge(szText);
    }
    m_strCharData.append(pText, nLength);
}

// The line number is that of the parser's current event, so a warning from an end handler names
// the line of the end tag.
void CXMLReader::LogWarning(std::string_view text, bool bEmptyTag)
{
    ++m_nWarnings;
    CString line;
    line.Format(LoadText(bEmptyTag ? IDS_XML_WARNING_EMPTY_TAG : IDS_XML_WARNING_LINE),
                std::string(text).c_str(), m_nLine);
    m_strWarnings += line;
    m_log << static_cast<const char*>(line);
}

void CXMLReader::LogWarningById(UINT nId, bool bEmptyTag)
{
    LogWarning(static_cast<const char*>(LoadText(nId)), bEmptyTag);
}

// The reference points into a vector: opening another record may move it, and closing this one
// ends it.
CXMLRecord& CXMLReader::OpenRecord(XmlTag owner, int nSlots)
{
    return m_records.emplace_back(owner, nSlots);
}

CXMLRecord* CXMLReader::RecordOf(XmlTag owner)
{
    return !m_records.empty() && m_records.back().owner == owner ? &m_records.back() : nullptr;
}

// Only the top record is looked at, even if one of the owners has a record further down. A
// negative k or one past the last cell gives null.
CXMLCell* CXMLReader::Slot(std::initializer_list<XmlTag> owners, int k)
{
    if (m_records.empty() || k < 0)
        return nullptr;
    CXMLRecord& record = m_records.back();
    for (const XmlTag owner : owners) {
        if (record.owner == owner)
            return k < static_cast<int>(record.cells.size()) ? &record.cells[k] : nullptr;
    }
    return nullptr;
}

void CXMLReader::CloseRecord()
{
    if (!m_records.empty())
        m_records.pop_back();
}

void CXMLReader::BeginPayload()
{
    // The buffer is made at the first payload, with the text limit of that moment, and reused for
    // later ones.
    if (!m_pPayload)
        m_pPayload = std::make_unique<CGigaBuffer>(m_nTextLimit);
    m_pPayload->Begin();
    m_bPayload = true;
}

std::optional<std::vector<std::uint8_t>> CXMLReader::EndPayload()
{
    if (!m_bPayload)
        return std::nullopt;
    // Payload mode ends before decoding, so the next element's text is collected normally even
    // when the base64 is invalid.
    m_bPayload = false;
    return DecodePayloadBase64(*m_pPayload);
}

void CXMLReader::ShowProgressStep()
{
    XmlElementState& state = State();
    const int nLine = CurrentLine();
    if (nLine - 1000 >= state.nLastProgressLine) {
        state.nLastProgressLine = nLine;
        Builder().ShowProgressLine(nLine);
    }
    if (nLine < state.nLastProgressLine)
        state.nLastProgressLine = 0;
}
