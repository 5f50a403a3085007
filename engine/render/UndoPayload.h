// CUndoPayload: the base of the payload records that undo records own. A
// record that keeps more than a value in place holds one of these; its
// destructor frees what the payload still owns (rows, objects, runs that are
// out of the document). Payloads that the shapes build or take derive from it
// in engine/shapes; the others in document/UndoPayloads.h.
#pragma once

class CUndoPayload {
public:
    CUndoPayload() = default;
    virtual ~CUndoPayload() = default;

protected:
    // Payloads of plain values copy (an inverse may start as a copy); those
    // that own something do not.
    CUndoPayload(const CUndoPayload&) = default;
    CUndoPayload& operator=(const CUndoPayload&) = default;
};
