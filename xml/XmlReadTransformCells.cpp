// A shape's placement cells in "Transform" (also a guide's angle and
// position in "ServObj"), its protection locks, and the document's shadow
// offset.
#include "xml/XmlBuilder.h"
#include "xml/XmlCellElements.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

// A guide's angle also says its orientation: vertical (0) when it is a
// quarter turn, horizontal (1) otherwise.
void AngleEnd(CXMLReader& reader, XmlTag tag)
{
    CellElementEnd(reader, tag);
    if (reader.Parent() == T::ServObj)
        reader.Builder().SetGuideValue(reader.CharData().find("1.57") != std::string::npos ? 0 : 1);
}

void ShadowOffsetStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    const char* pszX = attrs.Find("X");
    const char* pszY = attrs.Find("Y");
    if (pszX && pszY)
        reader.Builder().SetShadowOffset(ReadReal(pszX), ReadReal(pszY));
    else
        reader.LogWarning("Invalid attributes for tag ShadowOffset is in use");
}

}  // namespace

void RegisterTransformCellElements(CTagDictionary& tags)
{
    RegisterCellElements(tags,
                         {T::Width, T::Height, T::GPinX, T::FlipX, T::LocPinY, T::LockWidth, T::LockHeight,
                          T::LockMoveX, T::LockMoveY, T::LockBegin, T::LockEnd, T::LockVertex, T::LockFlipX,
                          T::LockFlipY, T::LockRotate, T::LockDelete, T::LockAspect, T::LockCalcWH});
    tags.Register(T::Angle, CellElementStart, AngleEnd);
    tags.Register(T::ShadowOffset, ShadowOffsetStart, LeaveElement);
}
