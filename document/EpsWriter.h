// CEpsWriter: the PostScript writer as the EPS export drives it, one call
// for each step of the export. The default forwards to the process-wide
// writer; tests put a recorder in front of it to see what reaches the
// writer and in which order.
#pragma once

#include "engine/render/PostScriptRecords.h"
#include "platform/base/WinTypes.h"

class CDrawingBase;
class CFileException;
class CPaint;

class CEpsWriter {
public:
    CEpsWriter() = default;
    CEpsWriter(const CEpsWriter&) = delete;
    CEpsWriter& operator=(const CEpsWriter&) = delete;
    virtual ~CEpsWriter() = default;

    // Registration, before Open.
    virtual void AddFont(DWORD nKey, const PsFont& font);
    virtual void AddGlyph(DWORD nKey, const PsGlyph& glyph);
    virtual void AddColor(int nRed, int nGreen, int nBlue);
    virtual void SetEpsMode(bool bEps);
    virtual void SetOptions(BYTE nPatterns1, BYTE nPatterns2, BYTE nEmbedFonts);
    virtual void SetFileName(LPCTSTR pszPath);
    virtual void SetPageInfo(double dScale);
    virtual void SetPageSize(double dLeft, double dTop, double dWidth, double dHeight);

    // The document: 0 for success, -1 for failure.
    virtual int Open();
    virtual int BeginPage();
    virtual void WriteShape(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                            int nPage);
    virtual int EndPage();
    virtual int Close();
    // Drops an output still open (the target stays as it was) and empties
    // the writer's tables.
    virtual void Abandon();

    // Why Open or Close failed.
    virtual const CFileException& GetLastError() const;
};

// The writer the export uses: the installed one, else the default.
CEpsWriter& GetEpsWriter();
// Installs a writer for tests (null: the default again); returns the
// previous one.
CEpsWriter* SetEpsWriterForTests(CEpsWriter* pWriter);
