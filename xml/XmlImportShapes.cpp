// (stubs: shapes; replaced as they are built)
#include "xml/XmlImportBuilder.h"

void CXMLImportBuilder::BeginShapes()
{
}

void CXMLImportBuilder::EndShapes()
{
}

bool CXMLImportBuilder::BeginShape(std::optional<int> /*id*/, std::optional<int> /*subId*/, int /*nType*/)
{
    return true;
}

bool CXMLImportBuilder::BeginShapeFromMaster(const CString& /*strMaster*/, const CString& /*strLibrary*/,
                                             std::optional<int> /*id*/)
{
    return true;
}

void CXMLImportBuilder::BeginGuide(std::optional<int> /*id*/)
{
}

void CXMLImportBuilder::SetShapeName(const CString& /*strName*/)
{
}

void CXMLImportBuilder::SetLayerIndex(int /*nLayer*/)
{
}

void CXMLImportBuilder::EndShape()
{
}

void CXMLImportBuilder::SetShapeDesc(const CString& /*strText*/)
{
}

void CXMLImportBuilder::ApplyLinePen(const XmlIntCell& /*pattern*/, const XmlIntCell& /*weight*/,
                                     const XmlIntCell& /*color*/)
{
}

void CXMLImportBuilder::ApplyLineProperties(const XmlIntCell& /*pattern*/, const XmlIntCell& /*weight*/,
                                            const XmlIntCell& /*color*/, const XmlIntCell& /*begin*/,
                                            const XmlIntCell& /*end*/, const XmlIntCell& /*endSize*/)
{
}

void CXMLImportBuilder::ApplyFill(const XmlIntCell& /*patColor*/, const XmlIntCell& /*pattern*/,
                                  const XmlIntCell& /*color*/)
{
}

void CXMLImportBuilder::ApplyShadow(const XmlIntCell& /*patColor*/, const XmlIntCell& /*pattern*/,
                                    const XmlIntCell& /*color*/)
{
}

void CXMLImportBuilder::ApplyTransform(const std::array<XmlRealCell, 9>& /*cells*/)
{
}

void CXMLImportBuilder::ApplyEndPoints(const XmlRealCell& /*beginX*/, const XmlRealCell& /*beginY*/,
                                       const XmlRealCell& /*endX*/, const XmlRealCell& /*endY*/)
{
}

void CXMLImportBuilder::ApplyConnectInfo(const XmlIntCell& /*begin*/, const XmlIntCell& /*end*/,
                                         const XmlIntCell& /*typeBegin*/, const XmlIntCell& /*typeEnd*/)
{
}

void CXMLImportBuilder::ApplyMisc(const std::array<XmlIntCell, 6>& /*cells*/, std::optional<int> /*role*/)
{
}

void CXMLImportBuilder::ApplyProtection(const std::array<XmlIntCell, 13>& /*locks*/)
{
}

void CXMLImportBuilder::AddHyperlinkReference(int /*nIndex*/)
{
}

void CXMLImportBuilder::SetDblClick(int /*nAction*/, const CString& /*strFormula*/,
                                    const std::optional<std::string>& /*error*/)
{
}

void CXMLImportBuilder::SetGuideValue(int /*nValue*/)
{
}

void CXMLImportBuilder::SetGuidePosition(int /*nX*/, int /*nY*/)
{
}

void CXMLImportBuilder::BeginGeometry(std::optional<int> /*index*/)
{
}

void CXMLImportBuilder::ApplyGeometryFlags(const XmlIntCell& /*visible*/, const XmlIntCell& /*filled*/)
{
}

bool CXMLImportBuilder::AddStartRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/,
                                    const XmlRealCell& /*y*/)
{
    return true;
}

bool CXMLImportBuilder::AddLineToRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/,
                                     const XmlRealCell& /*y*/)
{
    return true;
}

bool CXMLImportBuilder::AddArcToRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/,
                                    const XmlRealCell& /*y*/, const XmlRealCell& /*a*/,
                                    const XmlRealCell& /*b*/)
{
    return true;
}

bool CXMLImportBuilder::AddEllipseToRow(std::optional<int> /*index*/,
                                        const std::array<XmlRealCell, 6>& /*cells*/)
{
    return true;
}

bool CXMLImportBuilder::AddSplineStartRow(std::optional<int> /*index*/,
                                          const std::array<XmlRealCell, 4>& /*cells*/)
{
    return true;
}

bool CXMLImportBuilder::AddSplineKnotRow(std::optional<int> /*index*/,
                                         const std::array<XmlRealCell, 6>& /*cells*/)
{
    return true;
}

void CXMLImportBuilder::BeginAction(std::optional<int> /*index*/)
{
}

void CXMLImportBuilder::ApplyAction(const XmlIntCell& /*action*/, const XmlTextCell& /*menu*/,
                                    const XmlTextCell& /*prompt*/, const XmlIntCell& /*checked*/,
                                    const XmlIntCell& /*disabled*/)
{
}

void CXMLImportBuilder::BeginControl(std::optional<int> /*index*/)
{
}

void CXMLImportBuilder::ApplyControl(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/,
                                     const XmlRealCell& /*xDyn*/, const XmlRealCell& /*yDyn*/,
                                     const XmlIntCell& /*xBehaviour*/, const XmlIntCell& /*yBehaviour*/,
                                     const XmlTextCell& /*comment*/)
{
}

void CXMLImportBuilder::BeginVariable(std::optional<int> /*index*/)
{
}

void CXMLImportBuilder::ApplyVariable(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/)
{
}

void CXMLImportBuilder::AddConnectionPoint(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/)
{
}

void CXMLImportBuilder::AddDeferredValue(CCell& /*cell*/, CPaint& /*shape*/, double /*dValue*/,
                                         bool /*bRecalcOnly*/)
{
}
