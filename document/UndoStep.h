// What a kind's apply and inverse steps (UndoKinds<Family>.cpp) are handed:
// the record, its object, kind and value, and the document's services they
// use (selecting in the views, the inverse being built, handing over a shape
// taken out of the document). The engine makes one per record it applies or
// inverts (UndoApply.cpp).
#pragma once

#include <memory>
#include <vector>

#include "document/UndoRecord.h"

class CDocumentBase;
class CPaint;

class CUndoApplyStep {
public:
    CUndoApplyStep(CDocumentBase& document, CUndoRecord& record, int bSelect, CUndoRecord* pInverse)
        : m_Document(document)
        , m_Record(record)
        , m_pInverse(pInverse)
        , m_bSelect(bSelect != 0)
    {
    }

    CDocumentBase& Document() const { return m_Document; }
    CUndoRecord& Record() const { return m_Record; }
    CPaint* Object() const { return m_Record.GetObject(); }
    int Kind() const { return m_Record.GetKind(); }
    int Value() const { return m_Record.GetValue(); }
    template <class TPayload>
    TPayload* Payload() const
    {
        return m_Record.GetPayloadAs<TPayload>();
    }
    // Whether the change is to be selected in the views: within Undo and
    // Redo, not for a prepared record applied by an editing command.
    bool Selecting() const { return m_bSelect; }
    // Selects the record's object in the views, when selecting.
    void Select() const;

    // The inverse being built in an Undo or Redo step, which receives what
    // the apply takes out of the document; null outside those steps.
    CUndoRecord* Inverse() const { return m_pInverse; }
    template <class TPayload>
    TPayload* InversePayload() const
    {
        return m_pInverse != nullptr ? m_pInverse->GetPayloadAs<TPayload>() : nullptr;
    }
    // Hands a shape taken out of the document to the inverse being built
    // (CDocumentBase::HandOver).
    void HandOver(std::unique_ptr<CPaint> pObject) const;
    // The same for shapes taken out together, in their order.
    void HandOver(std::vector<std::unique_ptr<CPaint>> objects) const;

private:
    CDocumentBase& m_Document;
    CUndoRecord& m_Record;
    CUndoRecord* m_pInverse = nullptr;  // not owned
    bool m_bSelect = false;
};

class CUndoInverseStep {
public:
    CUndoInverseStep(CDocumentBase& document, const CUndoRecord& record)
        : m_Document(document)
        , m_Record(record)
    {
    }

    CDocumentBase& Document() const { return m_Document; }
    const CUndoRecord& Record() const { return m_Record; }
    CPaint* Object() const { return m_Record.GetObject(); }
    int Kind() const { return m_Record.GetKind(); }
    int Value() const { return m_Record.GetValue(); }
    template <class TPayload>
    const TPayload* Payload() const
    {
        return m_Record.GetPayloadAs<TPayload>();
    }

    // A record of the kind for the object, with the payload or a value.
    static std::unique_ptr<CUndoRecord> Make(int nKind, CPaint* pObject,
                                             std::unique_ptr<CUndoPayload> pPayload = nullptr)
    {
        return std::make_unique<CUndoRecord>(nKind, pObject, std::move(pPayload));
    }
    static std::unique_ptr<CUndoRecord> MakeValue(int nKind, CPaint* pObject, int nValue)
    {
        return std::make_unique<CUndoRecord>(nKind, pObject, nValue);
    }
    // A record of the same kind for the same object: the state to go back
    // to, as a payload or a value.
    std::unique_ptr<CUndoRecord> Same(std::unique_ptr<CUndoPayload> pPayload = nullptr) const
    {
        return Make(Kind(), Object(), std::move(pPayload));
    }
    std::unique_ptr<CUndoRecord> SameValue(int nValue) const { return MakeValue(Kind(), Object(), nValue); }

private:
    CDocumentBase& m_Document;
    const CUndoRecord& m_Record;
};
