// The protocol builder's checks.
#include "tests/support/xml/ProtocolXmlBuilder.h"

namespace xmltest {

// Checks the order of builder calls by counting, and discards the shape data it is given. The
// document goes from 0 (not begun) to 1 (open) to 2 (ended), and two counters hold the shape lists
// and shapes still open. A call out of order goes to Fail, which keeps the first fault, and the
// calls go on.
void CProtocolXmlBuilder::Fail(const char* pszFault)
{
    if (m_strFault.empty())
        m_strFault = pszFault;
}

void CProtocolXmlBuilder::Document()
{
    if (m_nDocument != 0)
        Fail("a second document");
    m_nDocument = 1;
}

void CProtocolXmlBuilder::EndDocument()
{
    if (m_nDocument != 1)
        Fail("a document ended that is not open");
    if (m_nShapes != 0 || m_nShapeLists != 0)
        Fail("the document ended with shapes open");
    m_nDocument = 2;
}

void CProtocolXmlBuilder::BeginShapes()
{
    if (m_nDocument != 1)
        Fail("shapes outside the document");
    ++m_nShapeLists;
}

void CProtocolXmlBuilder::EndShapes()
{
    // The count stays at 0 after a stray end, so the next list is still counted correctly.
    if (m_nShapeLists == 0)
        Fail("a shape list ended that is not open");
    else
        --m_nShapeLists;
}

bool CProtocolXmlBuilder::BeginShape(std::optional<int>, std::optional<int>, int)
{
    if (m_nShapeLists == 0)
        Fail("a shape outside a shape list");
    ++m_nShapes;
    return true;
}

bool CProtocolXmlBuilder::BeginShapeFromMaster(const CString&, const CString&, std::optional<int> id)
{
    return BeginShape(id, std::nullopt, 0);
}

void CProtocolXmlBuilder::EndShape()
{
    if (m_nShapes == 0)
        Fail("a shape ended that was not begun");
    else
        --m_nShapes;
}

}  // namespace xmltest
