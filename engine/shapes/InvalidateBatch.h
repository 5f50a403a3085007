// CInvalidateBatch: the repaint areas of a batch of changes to the shapes
// of one view context. A shape moved and recalculated several times in the
// batch reports its area twice only: where it stood when first invalidated,
// and where it ends when the batch finishes. The places in between were
// never on screen, unless a paint came in the middle (a progress window
// pumping messages): then each shape's next invalidation counts again.
#pragma once

#include <unordered_map>
#include <vector>

class CPaint;
class CViewContext;

class CInvalidateBatch {
public:
    // Opens the batch for the context's shapes.
    explicit CInvalidateBatch(CViewContext* pContext);
    // Finishes the batch if Finish has not.
    ~CInvalidateBatch();
    CInvalidateBatch(const CInvalidateBatch&) = delete;
    CInvalidateBatch& operator=(const CInvalidateBatch&) = delete;

    // Closes the batch: every shape it met reports its area where it is now.
    void Finish();

    // CPaint::Invalidate asks this: whether the shape's area is to be taken
    // now. Outside a batch of its context always; inside one only the first
    // time (and the first time after a paint).
    static bool Admit(const CPaint& shape);
    // A shape was drawn: the places the shapes of open batches have now
    // may be on screen, so their next invalidation counts again.
    static void NoteDrawn();
    // The shape is being destroyed: no batch reaches it again.
    static void Forget(const CPaint* pShape);

private:
    static std::vector<CInvalidateBatch*>& Open();

    CViewContext* m_pContext = nullptr;
    bool m_bOpen = false;
    // Bumped by a paint; a shape seen in an older generation counts again.
    unsigned m_nGeneration = 1;
    std::unordered_map<const CPaint*, unsigned> m_Seen;
    // The shapes met, in order, for Finish.
    std::vector<CPaint*> m_Met;
};
