// (stubs: resources; replaced as they are built)
#include "xml/XmlImportBuilder.h"

void CXMLImportBuilder::LoadOleData(std::vector<std::uint8_t> /*data*/)
{
}

void CXMLImportBuilder::BeginResource(std::optional<int> /*id*/, int /*nKind*/)
{
}

void CXMLImportBuilder::SetRasterResource(std::vector<std::uint8_t> /*bitmap*/)
{
}

void CXMLImportBuilder::SetMetafileResource(std::vector<std::uint8_t> /*bits*/)
{
}

void CXMLImportBuilder::SetPictureResource(int /*nResource*/)
{
}
