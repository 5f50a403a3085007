// CGroup: operations a group passes on to its members, with or without its
// own shape-base behaviour. The text questions ask from the top member down:
// what lies on top is what the user sees first.
#include "engine/shapes/Group.h"

int CGroup::DropCellReferences(int nFreeze)
{
    for (const auto& pMember : m_Members)
        pMember->DropCellReferences(nFreeze);
    return CPaint::DropCellReferences(nFreeze);
}

void CGroup::SetEditMode(int nMode)
{
    CPaint::SetEditMode(nMode);
    for (const auto& pMember : m_Members)
        pMember->SetEditMode(nMode);
}

void CGroup::NotifyPage()
{
    CPaint::NotifyPage();
    for (const auto& pMember : m_Members)
        pMember->NotifyPage();
}

void CGroup::ForEachRowRecalc()
{
    for (const auto& pMember : m_Members)
        pMember->ForEachRowRecalc();
}

// Every member at any depth: a member group passes it on in turn.
void CGroup::ForEachRowReset()
{
    for (const auto& pMember : m_Members)
        pMember->ForEachRowReset();
}

void CGroup::RelayoutText()
{
    for (const auto& pMember : m_Members)
        pMember->RelayoutText();
}

void CGroup::UpdateTextLayout()
{
    for (const auto& pMember : m_Members)
        pMember->UpdateTextLayout();
}

void CGroup::RefreshText(int nFlag)
{
    for (const auto& pMember : m_Members)
        pMember->RefreshText(nFlag);
}

int CGroup::CollectFontsById(CFontTable& target, const CFontTable& source)
{
    for (const auto& pMember : m_Members)
        pMember->CollectFontsById(target, source);
    return static_cast<int>(m_Members.size());
}

int CGroup::CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts)
{
    for (const auto& pMember : m_Members)
        pMember->CollectFonts(target, fonts);
    return static_cast<int>(m_Members.size());
}

int CGroup::RemapFonts(const CIdMap& map)
{
    for (const auto& pMember : m_Members)
        pMember->RemapFonts(map);
    return static_cast<int>(m_Members.size());
}

void CGroup::SaveObjectData(CEmbeddedItemHost* pHost)
{
    for (const auto& pMember : m_Members)
        pMember->SaveObjectData(pHost);
}

void CGroup::LoadObjectData(CEmbeddedItemHost* pHost)
{
    for (const auto& pMember : m_Members)
        pMember->LoadObjectData(pHost);
}

void CGroup::NormalizeCells()
{
    // A page's root group (no id) keeps no cells of its own to compile.
    if (m_ID != 0)
        CPaint::NormalizeCells();
    for (const auto& pMember : m_Members) {
        pMember->MakeRelativeToParentB();
        pMember->MakeRelativeToParentA();
        pMember->NormalizeCells();
    }
}

void CGroup::WriteTextExport(CString& strOut)
{
    for (size_t i = m_Members.size(); i-- > 0;)
        m_Members[i]->WriteTextExport(strOut);
}

CPaint* CGroup::FindByObjectKey(const void* pKey)
{
    for (const auto& pMember : m_Members) {
        if (CPaint* pFound = pMember->FindByObjectKey(pKey))
            return pFound;
    }
    return nullptr;
}

CPaint* CGroup::HasText(int nSelector)
{
    if (nSelector != 0)
        return nullptr;
    for (size_t i = m_Members.size(); i-- > 0;) {
        if (CPaint* pHolder = m_Members[i]->HasText(nSelector))
            return pHolder;
    }
    return nullptr;
}

CString CGroup::GetText()
{
    for (size_t i = m_Members.size(); i-- > 0;) {
        CString strText = m_Members[i]->GetText();
        if (!strText.IsEmpty())
            return strText;
    }
    return CString();
}
