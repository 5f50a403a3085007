// The fixture of UndoEngineFixture.h.
#include "tests/document/UndoEngineFixture.h"

#include <sstream>

// Shows both pages of the drawing at once: page 2 gets a view context of its own, page 1 the
// recording shape, and each page a map view. Transaction and Commit wrap their changes or records
// in one document transaction, while Order and Calls turn state into strings that a test can
// compare.
UndoEngineFixture::UndoEngineFixture()
{
    m_Context2.SetPage(m_pPage2);
    m_Context2.SetDocument(&m_Drawing);
    Root2()->SetViewContext(&m_Context2);
    auto pShape = std::make_unique<CRecordingShape>();
    m_pR = pShape.get();
    m_pR->SetParent(Root1());
    m_pR->SetViewContext(&m_Context);
    m_pR->AllocateID();
    // The root owns the shape from here on; m_pR only points to it.
    Root1()->AddChild(std::move(pShape));
    m_pView1 = m_Document.AddView(Root1(), &m_Context);
    m_pView2 = m_Document.AddView(Root2(), &m_Context2);
    m_Drawing.SetCurrentPage(m_pPage1);
}

void UndoEngineFixture::Transaction(const std::function<void()>& fChange)
{
    m_Document.BeginUndoTransaction();
    fChange();
    m_Document.EndUndoTransaction();
}

void UndoEngineFixture::Commit(std::vector<std::unique_ptr<CUndoRecord>> records)
{
    m_Document.BeginUndoTransaction();
    for (auto& pRecord : records)
        m_Document.AddUndoRecord(std::move(pRecord));
    m_Document.EndUndoTransaction();
}

std::string UndoEngineFixture::Order(const CGroup* pGroup) const
{
    std::ostringstream out;
    for (int i = 0; i < pGroup->GetMemberCount(); ++i)
        out << (i ? " " : "") << pGroup->GetMember(i)->ObjID();
    return out.str();
}

std::string UndoEngineFixture::Calls() const
{
    std::string strAll;
    for (const std::string& str : m_pR->m_Calls)
        strAll += (strAll.empty() ? "" : ", ") + str;
    return strAll;
}
