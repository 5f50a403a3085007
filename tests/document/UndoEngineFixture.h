// The undo engine's tests: the drawing of DocumentUndoFixture.h with a
// recording shape on page 1, a map view on each page, and helpers that record
// a transaction the way an editing command does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/document/DocumentUndoFixture.h"

class UndoEngineFixture : public DocumentFixture {
protected:
    UndoEngineFixture();

    // One transaction: fChange records and changes inside it.
    void Transaction(const std::function<void()>& fChange);
    // A transaction holding the records, oldest first.
    void Commit(std::vector<std::unique_ptr<CUndoRecord>> records);
    void Add(std::unique_ptr<CUndoRecord> pRecord) { m_Document.AddUndoRecord(std::move(pRecord)); }
    CUndoHistory& History() { return *m_Drawing.GetUndoHistory(); }
    CGroup* Root1() const { return m_pPage1->GetRootGroup(); }
    CGroup* Root2() const { return m_pPage2->GetRootGroup(); }
    // The ids of the root's members in order, e.g. "1 2 3".
    std::string Order(const CGroup* pGroup) const;
    // What the recording shape was asked since its calls were last cleared,
    // in order, e.g. "flip-x 1, flip-x 2".
    std::string Calls() const;

    CDocumentContext m_Context2;
    CRecordingShape* m_pR = nullptr;   // on page 1, after A and B
    CTestMapView* m_pView1 = nullptr;  // page 1
    CTestMapView* m_pView2 = nullptr;  // page 2
};
