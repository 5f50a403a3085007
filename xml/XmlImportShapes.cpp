// The import's shapes: which element makes a new shape, which updates one
// that exists (a shape of the opened file with the same id, a member of a
// master copy by its position) and which copies a library master; the ids
// they get, the container they join, and what a shape's end leaves to the
// passes after the parse.
#include <algorithm>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/PathUtil.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeFactory.h"
#include "engine/shapes/TextBlock.h"
#include "library/Library.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlImportBuilder.h"

namespace {

CViewContext* ActiveContext(const CXMLImportState& st)
{
    return st.pDoc != nullptr ? st.pDoc->GetActiveViewContext() : nullptr;
}

// The text block of a path shape or connector when one was made; the
// import does not make one for a shape without text.
CTextBlock* FindTextBlock(CPaint& shape)
{
    if (shape.GetType() != SHAPE_PATH && shape.GetType() != SHAPE_CONNECTOR)
        return nullptr;
    auto* pPath = dynamic_cast<CShape*>(&shape);
    return pPath != nullptr ? const_cast<CTextBlock*>(pPath->FindTextBlock()) : nullptr;
}

void ThrowNoMemory()
{
    throw ErrMemAlloc("", 0);
}

}  // namespace

std::unique_ptr<CPaint> CXMLImportBuilder::CreateShapeOfType(int nType)
{
    if (nType == SHAPE_PAINT)
        return nullptr;
    return NewShapeOfType(nType);
}

CPaint* CXMLImportBuilder::FindShapeByID(int nID) const
{
    if (m_st.pPage == nullptr || nID <= 0)
        return nullptr;
    return m_st.pPage->FindByID(nID);
}

CPaint* CXMLImportBuilder::FindChildBySubID(const CGroup& group, int nSubID)
{
    const int nWanted = nSubID - 1;
    if (CPaint* pGuess = group.GetMember(nWanted); pGuess != nullptr && pGuess->GetIndex() == nWanted)
        return pGuess;
    for (int i = 0; i < group.GetMemberCount(); ++i) {
        if (CPaint* pMember = group.GetMember(i); pMember->GetIndex() == nWanted)
            return pMember;
    }
    return nullptr;
}

void CXMLImportBuilder::NumberChildren(const CGroup& group, bool bRecurse)
{
    // Groups within groups are walked with a list of open levels: a file
    // may nest them as deep as the reader allows.
    std::vector<const CGroup*> open{&group};
    while (!open.empty()) {
        const CGroup* pGroup = open.back();
        open.pop_back();
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            CPaint* pMember = pGroup->GetMember(i);
            pMember->SetIndex(i);
            if (bRecurse && pMember->GetType() == SHAPE_GROUP)
                open.push_back(static_cast<const CGroup*>(pMember));
        }
    }
}

CPaint* CXMLImportBuilder::ReplaceChild(CPaint& old, std::unique_ptr<CPaint> pNew)
{
    auto* pParent = dynamic_cast<CGroup*>(old.GetParent());
    const int nIndex = pParent != nullptr ? pParent->IndexOfMember(&old) : -1;
    if (nIndex < 0)
        return nullptr;
    CPaint* pShape = pNew.get();
    ForgetShapeReferences(old);
    std::unique_ptr<CPaint> pOld = pParent->RemoveMember(nIndex);
    pParent->InsertMember(nIndex, std::move(pNew));
    pShape->SetParent(pParent);
    return pShape;
}

int CXMLImportBuilder::NewShapeID()
{
    if (m_st.pPage == nullptr)
        return 0;
    // A free id of an opened file may since have been given to a shape the
    // file named with it.
    for (;;) {
        const int nID = m_st.pPage->NewShapeID();
        if (nID <= 0 || m_st.pPage->FindByID(nID) == nullptr)
            return nID;
    }
}

void CXMLImportBuilder::NoteShapeID(int nID)
{
    if (m_st.pPage != nullptr && nID > m_st.pPage->GetIdCounter())
        m_st.pPage->SetIdCounter(nID);
}

bool CXMLImportBuilder::IsInMasterCopy(const CPaint* pShape) const
{
    if (m_st.masterShapes.empty())
        return false;
    for (; pShape != nullptr; pShape = pShape->GetParent()) {
        if (std::find(m_st.masterShapes.begin(), m_st.masterShapes.end(), pShape) != m_st.masterShapes.end())
            return true;
    }
    return false;
}

void CXMLImportBuilder::NoteImported(const CPaint& shape)
{
    if (m_st.bMergeIntoTemplate)
        m_st.importedShapes.insert(&shape);
}

bool CXMLImportBuilder::MayReplace(const CPaint& shape) const
{
    // Replacing deletes the shape with everything inside it: nothing the
    // import holds on to (the lists, the current container) may be there.
    if (!m_st.bMergeIntoTemplate || shape.GetParent() == nullptr)
        return false;
    if (shape.Contains(m_st.pParent))
        return false;
    std::vector<const CPaint*> open{&shape};
    while (!open.empty()) {
        const CPaint* pShape = open.back();
        open.pop_back();
        if (m_st.importedShapes.count(pShape) != 0)
            return false;
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            open.push_back(pShape->GetMember(i));
    }
    return true;
}

CPaint* CXMLImportBuilder::AddNewShape(std::unique_ptr<CPaint> pShape, int nID, CGroup* pParent)
{
    if (pParent == nullptr)
        return nullptr;
    CPaint* pAdded = pShape.get();
    pParent->AddChild(std::move(pShape));
    pAdded->SetParent(pParent);
    pAdded->SetID(nID);
    pAdded->SetViewContext(ActiveContext(m_st));
    return pAdded;
}

bool CXMLImportBuilder::BeginShape(std::optional<int> id, std::optional<int> subId, int nType)
{
    m_st.pShape = nullptr;
    switch (nType) {
    case SHAPE_GROUP:
    case SHAPE_PATH:
    case SHAPE_RASTER:
    case SHAPE_CONNECTOR:
    case SHAPE_OLE:
    case SHAPE_METAFILE:
        break;
    default:
        return false;
    }
    CGroup* pParent = GetCurrentParent();
    if (pParent == nullptr)
        return false;

    // A position addresses a member of a master copy, which the file
    // updates; elsewhere positions name nothing that exists.
    // A member of a copy is sized as the copy is; any other shape is not.
    m_st.bFromMaster = false;
    if (subId && IsInMasterCopy(pParent)) {
        if (CPaint* pMember = FindChildBySubID(*pParent, *subId);
            pMember != nullptr && pMember->GetType() == nType) {
            m_st.pShape = pMember;
            m_st.bFromMaster = true;
        }
    }

    int nID = id.value_or(0);
    if (m_st.pShape == nullptr && nID > 0) {
        if (CPaint* pHolder = FindShapeByID(nID)) {
            if (m_st.bMergeIntoTemplate && pHolder->GetType() == nType
                && !m_st.importedShapes.count(pHolder)) {
                m_st.pShape = pHolder;
            } else if (pHolder->GetType() != nType && MayReplace(*pHolder)) {
                std::unique_ptr<CPaint> pNew = CreateShapeOfType(nType);
                if (pNew == nullptr)
                    ThrowNoMemory();
                pNew->SetViewContext(ActiveContext(m_st));
                m_st.pShape = ReplaceChild(*pHolder, std::move(pNew));
                if (m_st.pShape != nullptr)
                    m_st.pShape->SetID(nID);
            } else {
                nID = 0;
            }
        }
    }

    if (m_st.pShape == nullptr) {
        std::unique_ptr<CPaint> pNew = CreateShapeOfType(nType);
        if (pNew == nullptr)
            ThrowNoMemory();
        if (nID <= 0)
            nID = NewShapeID();
        m_st.pShape = AddNewShape(std::move(pNew), nID, pParent);
        if (m_st.pShape == nullptr)
            return false;
    }
    CPaint& shape = *m_st.pShape;
    NoteImported(shape);

    switch (nType) {
    case SHAPE_GROUP:
        NumberChildren(static_cast<CGroup&>(shape), true);
        break;
    case SHAPE_RASTER:
    case SHAPE_OLE:
    case SHAPE_METAFILE:
        m_st.pictureShapes.push_back(&shape);
        break;
    case SHAPE_CONNECTOR:
        m_st.connectors.push_back(&shape);
        break;
    default:
        break;
    }
    // A text block always holds one run of each kind (CTextBlock), so the
    // runs a path shape needs are there once its block is made.

    ++m_st.report.nShapes;
    m_st.bReuseFirstParaRun = true;
    m_st.bReuseFirstCharRun = true;
    m_st.bInText = false;
    m_st.nGeometryIndex = -1;
    m_st.nControlIndex = -1;
    m_st.nActionIndex = -1;
    m_st.nVariableIndex = -1;
    m_st.pProvisionalRow = nullptr;
    m_st.bTextHeightGiven = false;
    NoteShapeID(shape.ObjID());
    return true;
}

CGroup* CXMLImportBuilder::GetGuideContainer() const
{
    // A group's own guides (its Services) come after its properties and
    // before its members: they join the group, as do the guides after them.
    CGroup* pParent = GetCurrentParent();
    const CPaint* pShape = m_st.pShape;
    if (pShape == nullptr || pShape == pParent)
        return pParent;
    if (pShape->GetType() == SHAPE_GROUP)
        return static_cast<CGroup*>(m_st.pShape);
    if (pShape->GetType() == SHAPE_GUIDE) {
        if (auto* pGroup = dynamic_cast<CGroup*>(pShape->GetParent()))
            return pGroup;
    }
    return pParent;
}

void CXMLImportBuilder::BeginGuide(std::optional<int> id)
{
    CGroup* pParent = GetGuideContainer();
    m_st.pShape = nullptr;
    if (pParent == nullptr)
        return;
    int nID = id.value_or(0);
    if (nID > 0) {
        if (CPaint* pHolder = FindShapeByID(nID)) {
            if (m_st.bMergeIntoTemplate && pHolder->GetType() == SHAPE_GUIDE
                && !m_st.importedShapes.count(pHolder)) {
                m_st.pShape = pHolder;
            } else if (pHolder->GetType() != SHAPE_GUIDE && MayReplace(*pHolder)) {
                auto pGuide = std::make_unique<CGuide>();
                pGuide->SetViewContext(ActiveContext(m_st));
                m_st.pShape = ReplaceChild(*pHolder, std::move(pGuide));
                if (m_st.pShape != nullptr)
                    m_st.pShape->SetID(nID);
            } else {
                nID = 0;
            }
        }
    }
    if (m_st.pShape == nullptr) {
        if (nID <= 0)
            nID = NewShapeID();
        m_st.pShape = AddNewShape(std::make_unique<CGuide>(), nID, pParent);
        if (m_st.pShape == nullptr)
            return;
    }
    NoteImported(*m_st.pShape);
    m_st.bFromMaster = false;
    m_st.nControlIndex = -1;
    m_st.nActionIndex = -1;
    m_st.nVariableIndex = -1;
    m_st.nGeometryIndex = -1;
    NoteShapeID(m_st.pShape->ObjID());
}

CLibrary* CXMLImportBuilder::GetMasterLibrary(const CString& strLibrary)
{
    for (const auto& [strName, pLibrary] : m_st.libraries) {
        if (strName == strLibrary)
            return pLibrary.get();
    }
    // Located and loaded once per import, found or not: locating may ask
    // the user, and a file naming one library for many shapes asks once.
    std::shared_ptr<CLibrary> pLibrary;
    CString strFound;
    if (m_st.pApp != nullptr
        && m_st.pApp->LocateLibraryFile(strFound, strLibrary, GetFolderPart(m_st.strFilePath))) {
        pLibrary = std::make_shared<CLibrary>();
        if (!pLibrary->Load(strFound))
            pLibrary.reset();
    }
    m_st.libraries.emplace_back(strLibrary, pLibrary);
    return pLibrary.get();
}

bool CXMLImportBuilder::BeginShapeFromMaster(const CString& strMaster, const CString& strLibrary,
                                             std::optional<int> id)
{
    m_st.pShape = nullptr;
    CGroup* pParent = GetCurrentParent();
    if (pParent == nullptr)
        return false;
    CPaint* pReplaced = nullptr;
    int nID = id.value_or(0);
    if (nID > 0) {
        if (CPaint* pHolder = FindShapeByID(nID)) {
            // Outside merge mode an id already on the page is a duplicate:
            // the copy gets a new one and the shape holding it stays.
            if (MayReplace(*pHolder))
                pReplaced = pHolder;
            else
                nID = 0;
        }
    }
    CLibrary* pLibrary = GetMasterLibrary(strLibrary);
    const CPaint* pMaster = pLibrary != nullptr ? pLibrary->FindMasterByName(strMaster) : nullptr;
    if (pMaster == nullptr)
        return false;
    std::unique_ptr<CPaint> pCopy = pMaster->Clone();
    if (pCopy == nullptr)
        ThrowNoMemory();

    if (nID <= 0)
        nID = NewShapeID();
    NoteShapeID(nID);
    // The members keep the ids the library gave them unless the page or the
    // copy holds them already.
    std::vector<int> seen{nID};
    std::vector<CPaint*> open;
    for (int i = 0; i < pCopy->GetMemberCount(); ++i)
        open.push_back(pCopy->GetMember(i));
    while (!open.empty()) {
        CPaint* pMember = open.back();
        open.pop_back();
        int nMemberID = pMember->ObjID();
        if (nMemberID <= 0 || FindShapeByID(nMemberID) != nullptr
            || std::find(seen.begin(), seen.end(), nMemberID) != seen.end()) {
            nMemberID = NewShapeID();
            pMember->SetID(nMemberID);
        }
        seen.push_back(nMemberID);
        NoteShapeID(nMemberID);
        for (int i = 0; i < pMember->GetMemberCount(); ++i)
            open.push_back(pMember->GetMember(i));
    }

    if (pReplaced != nullptr) {
        CPaint* pShape = pCopy.get();
        pShape->SetViewContext(ActiveContext(m_st));
        if (ReplaceChild(*pReplaced, std::move(pCopy)) == nullptr)
            return false;
        pShape->SetID(nID);
        m_st.pShape = pShape;
    } else {
        m_st.pShape = AddNewShape(std::move(pCopy), nID, pParent);
        if (m_st.pShape == nullptr)
            return false;
    }
    CPaint& shape = *m_st.pShape;
    if (const CDrawing* pDrawing = GetDrawing())
        shape.SetLayer(pDrawing->GetActiveLayer());
    if (shape.GetType() == SHAPE_GROUP)
        NumberChildren(static_cast<CGroup&>(shape), true);
    shape.Invalidate();
    m_st.masterShapes.push_back(&shape);
    NoteImported(shape);
    m_st.bFromMaster = true;
    ++m_st.report.nShapes;
    m_st.bReuseFirstParaRun = true;
    m_st.bReuseFirstCharRun = true;
    m_st.bInText = false;
    m_st.nGeometryIndex = -1;
    m_st.nControlIndex = -1;
    m_st.nActionIndex = -1;
    m_st.nVariableIndex = -1;
    m_st.pProvisionalRow = nullptr;
    m_st.bTextHeightGiven = false;
    NoteShapeID(shape.ObjID());
    return true;
}

void CXMLImportBuilder::BeginShapes()
{
    // The members follow the group itself or, after its Services, its
    // guides.
    if (m_st.pShape == nullptr)
        return;
    if (m_st.pShape->GetType() == SHAPE_GROUP)
        m_st.pParent = static_cast<CGroup*>(m_st.pShape);
    else if (m_st.pShape->GetType() == SHAPE_GUIDE)
        m_st.pParent = GetGuideContainer();
}

void CXMLImportBuilder::EndShapes()
{
    // The page's root group has no parent: the container stays there.
    if (m_st.pParent != nullptr) {
        if (auto* pOuter = dynamic_cast<CGroup*>(m_st.pParent->GetParent()))
            m_st.pParent = pOuter;
    }
}

void CXMLImportBuilder::SetShapeName(const CString& strName)
{
    if (m_st.pShape != nullptr)
        m_st.pShape->SetName(strName);
}

void CXMLImportBuilder::SetLayerIndex(int nLayer)
{
    // The writer gives a shape on no layer the number 0.
    if (m_st.pShape != nullptr)
        m_st.pShape->SetLayer(nLayer > 0 ? nLayer - 1 : -1);
}

void CXMLImportBuilder::SetDefaultTextFormulas(CPaint& shape, CTextBlock& block)
{
    struct Formulas {
        CDoubleCell* pCell;
        const char* pszShape;
        const char* pszConnector;
    };
    const Formulas kFormulas[] = {
        {&block.TextWidth, "Width*1.0", "_Max(_TextWidth(TheText);0.5 in)"},
        {&block.TextHeight, "Height*1.0", "_TextHeight(TheText;TextWidth)"},
        {&block.TextOriginX, "Width*0.5", "_CenterX()"},
        {&block.TextOriginY, "Height*0.5", "_CenterY()"},
        {&block.TextPinX, "TextWidth*0.5", "TextWidth*0.5"},
        {&block.TextPinY, "TextHeight*0.5", "TextHeight*0.5"},
    };
    const bool bConnector = shape.GetType() == SHAPE_CONNECTOR;
    for (const Formulas& row : kFormulas)
        row.pCell->SetFormulaText(bConnector ? row.pszConnector : row.pszShape);
    AddDeferredValue(block.TheText, shape, 0, true);
    for (const Formulas& row : kFormulas)
        AddDeferredValue(*row.pCell, shape, 0, true);
}

void CXMLImportBuilder::EndShape()
{
    if (m_st.pShape == nullptr)
        return;
    CPaint& shape = *m_st.pShape;
    CTextBlock* pBlock = FindTextBlock(shape);
    if (m_st.bFromMaster) {
        if (CViewContext* pContext = ActiveContext(m_st)) {
            shape.Recalculate(pContext, nullptr);
            if (pBlock != nullptr && m_st.pPage != nullptr) {
                m_st.pPage->BeginRecalc();
                m_st.pPage->QueueRecalc(&pBlock->TheText, &shape);
                shape.OnCellChanged(&pBlock->TheText);
                m_st.pPage->EndRecalc();
            }
        }
    }
    // The block's text was recorded for conversion when the file gave it
    // (SetText); a master copy's text is the program's already.
    if (pBlock == nullptr)
        return;
    const int nType = shape.GetType();
    // Only a height the file left out: a Text that gave 0 keeps it.
    if ((nType == SHAPE_PATH || nType == SHAPE_CONNECTOR) && !m_st.bTextHeightGiven
        && pBlock->TextHeight.GetValue() == 0.0 && pBlock->TextHeight.GetFormulaText().IsEmpty())
        SetDefaultTextFormulas(shape, *pBlock);
}

void CXMLImportBuilder::FreeShapeLists()
{
    m_st.libraries.clear();
    m_st.glueRefs.clear();
    m_st.importedShapes.clear();
    m_st.pProvisionalRow = nullptr;
    m_st.bFromMaster = false;
    m_st.nGeometryIndex = -1;
    m_st.nControlIndex = -1;
    m_st.nActionIndex = -1;
    m_st.nVariableIndex = -1;
}
