// The device a drag over the view draws its feedback on: a client DC
// prepared as for painting, lent to the view context, with the inverting
// white pen of the drags; nothing is drawn while the document draws
// elsewhere (IsReady FALSE). Everything is given back when the scope ends.
#pragma once

#include <optional>

#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/gdi/Gdi.h"
#include "view/VelmoraView.h"
#include "view/XorScope.h"

class CDropDrawScope {
public:
    explicit CDropDrawScope(CVelmoraView& view)
        : m_view(view)
    {
        CVelmoraDoc* pDoc = view.GetDocument();
        CViewContext* pContext = view.GetContext();
        if (pDoc == nullptr || pContext == nullptr || pDoc->IsDrawing() || view.GetSafeHwnd() == nullptr)
            return;
        m_pDC = view.GetDC();
        if (m_pDC == nullptr)
            return;
        m_pDoc = pDoc;
        pDoc->SetDrawing(TRUE);
        view.OnPrepareDC(m_pDC);
        m_pOldDC = pContext->GetDevice()->GetDC();
        pContext->SetDC(m_pDC);
        m_xor.emplace(pContext->GetDevice(), RGB(255, 255, 255));
    }
    ~CDropDrawScope()
    {
        if (m_pDC == nullptr)
            return;
        m_xor.reset();
        m_view.GetContext()->SetDC(m_pOldDC);
        m_view.ReleaseDC(m_pDC);
        m_pDoc->SetDrawing(FALSE);
    }
    CDropDrawScope(const CDropDrawScope&) = delete;
    CDropDrawScope& operator=(const CDropDrawScope&) = delete;

    BOOL IsReady() const { return m_pDC != nullptr; }
    CDC* GetDC() const { return m_pDC; }
    CDrawDevice* GetDevice() const { return m_view.GetContext()->GetDevice(); }

private:
    CVelmoraView& m_view;
    CVelmoraDoc* m_pDoc = nullptr;
    CDC* m_pDC = nullptr;
    CDC* m_pOldDC = nullptr;
    std::optional<CXorScope> m_xor;
};
