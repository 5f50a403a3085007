// CEpsWriter: the EPS export's calls, forwarded to the PostScript writer.
#include "document/EpsWriter.h"

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptFonts.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/shapes/EpsCanvas.h"

namespace {

// Not owned: whoever installs a writer keeps it alive until it is replaced. Null selects the
// default.
CEpsWriter* g_pTestWriter = nullptr;

}  // namespace

void CEpsWriter::AddFont(DWORD nKey, const PsFont& font)
{
    // The key changes type on the way: one of 0x80000000 or above arrives negative, here and in
    // AddGlyph alike.
    PsAddFont(static_cast<int>(nKey), font);
}

void CEpsWriter::AddGlyph(DWORD nKey, const PsGlyph& glyph)
{
    PsAddGlyph(static_cast<int>(nKey), glyph);
}

void CEpsWriter::AddColor(int nRed, int nGreen, int nBlue)
{
    PsAddColor(nRed, nGreen, nBlue);
}

void CEpsWriter::SetEpsMode(bool bEps)
{
    // The writer behind this is shared by the whole process, so false has to clear the mode an
    // earlier export may have set.
    if (bEps)
        PsSetEpsMode();
    else
        PsClearEpsMode();
}

void CEpsWriter::SetOptions(BYTE nPatterns1, BYTE nPatterns2, BYTE nEmbedFonts)
{
    PsSetOptions(nPatterns1, nPatterns2, nEmbedFonts);
}

void CEpsWriter::SetFileName(LPCTSTR pszPath)
{
    PsSetFileName(pszPath);
}

void CEpsWriter::SetPageInfo(double dScale)
{
    PsSetPageInfo(dScale);
}

void CEpsWriter::SetPageSize(double dLeft, double dTop, double dWidth, double dHeight)
{
    PsSetPageSize(dLeft, dTop, dWidth, dHeight);
}

int CEpsWriter::Open()
{
    return PsOpen();
}

int CEpsWriter::BeginPage()
{
    return PsBeginPage();
}

void CEpsWriter::WriteShape(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                            int nPage)
{
    ExportShapePostScript(pShape, dShadowX, dShadowY, pDrawing, nPage);
}

int CEpsWriter::EndPage()
{
    return PsEndPage();
}

int CEpsWriter::Close()
{
    return PsClose();
}

void CEpsWriter::Abandon()
{
    // The output is dropped first, so that PsClose, called to empty the tables, has no open file
    // to complete. Its result is ignored.
    pswrite.Out().Abandon();
    PsClose();
}

const CFileException& CEpsWriter::GetLastError() const
{
    return pswrite.Out().GetLastError();
}

CEpsWriter& GetEpsWriter()
{
    static CEpsWriter writer;
    // Chosen anew at each call: a reference obtained before SetEpsWriterForTests still leads to
    // the former writer.
    return g_pTestWriter != nullptr ? *g_pTestWriter : writer;
}

CEpsWriter* SetEpsWriterForTests(CEpsWriter* pWriter)
{
    CEpsWriter* pOld = g_pTestWriter;
    g_pTestWriter = pWriter;
    return pOld;
}
