// CProtocolXmlBuilder: a builder of the XML reader that checks the order of
// the calls it receives instead of recording them: the document made once
// before anything else and ended once, every shape ended after its begin,
// every shape list closed after its opening. A fault is kept as text.
#pragma once

#include <string>

#include "xml/XmlBuilder.h"

namespace xmltest {

class CProtocolXmlBuilder : public CXMLBuilder {
public:
    // The first fault met, empty when none.
    const std::string& Fault() const { return m_strFault; }
    // Whether everything begun was ended.
    bool Balanced() const { return m_nShapes == 0 && m_nShapeLists == 0 && m_nDocument != 1; }

    void CreateNewDocument() override { Document(); }
    bool CreateDocumentFromFile(const CString&) override
    {
        Document();
        return true;
    }
    void EndDocument() override;
    void BeginShapes() override;
    void EndShapes() override;
    bool BeginShape(std::optional<int>, std::optional<int>, int) override;
    bool BeginShapeFromMaster(const CString&, const CString&, std::optional<int>) override;
    void EndShape() override;

private:
    void Document();
    void Fail(const char* pszFault);

    std::string m_strFault;
    int m_nDocument = 0;  // 0 none yet, 1 open, 2 ended
    int m_nShapes = 0;
    int m_nShapeLists = 0;
};

}  // namespace xmltest
