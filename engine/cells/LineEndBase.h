// CLineEndBase: a geometry section's line end (an arrowhead at its begin or
// end) as the section reaches it. The line end itself (CLineEnd, in
// engine/render) derives from it; the section owns two, which its owner
// shape makes (CPaintBase::CreateLineEnd), and only re-targets them when the
// section is copied to another shape.
#pragma once

class CPaintBase;

class CLineEndBase {
public:
    CLineEndBase() = default;
    CLineEndBase(const CLineEndBase&) = delete;
    CLineEndBase& operator=(const CLineEndBase&) = delete;
    virtual ~CLineEndBase();

    // The shape whose view context the line end draws through.
    virtual void SetShape(CPaintBase* pOwner) = 0;
    virtual CPaintBase* GetShape() const = 0;
};
