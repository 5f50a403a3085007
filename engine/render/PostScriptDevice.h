// The PostScript writer's device: a chain of four classes sharing one table of
// virtual operations (CVectorDevice: name, colours, fonts, page size, scale;
// CVectorFileDevice: the output file; CPsOperatorDevice: short operator
// forms; CPsDevice: the PostScript document itself). Only CPsDevice is
// instantiated, once, as the process-wide `pswrite`. The flat Ps* entry points
// act on that object (PostScriptWriter.h and the fill and font headers).
#pragma once

#include <ctime>
#include <optional>
#include <vector>

#include "engine/render/PostScriptOutput.h"
#include "engine/render/PostScriptRecords.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The root: what any vector output keeps. Its operations do nothing.
class CVectorDevice {
public:
    explicit CVectorDevice(LPCTSTR pszName);
    CVectorDevice(const CVectorDevice&) = delete;
    CVectorDevice& operator=(const CVectorDevice&) = delete;
    virtual ~CVectorDevice();

    // The table of virtual operations, in this order. Coordinates given to
    // MoveTo, LineTo and CurveTo are already in PostScript points.
    virtual int Open();                                    // 0 = success
    virtual void GetInitialMatrix(float matrix[6]) const;  // identity
    virtual void SetScale(double scale);
    virtual void SetLineWidth(double width);
    virtual void SetLineCap(int cap);
    virtual void SetLineJoin(int join);
    virtual void SetMiterLimit(double limit);
    virtual void SetDashArray(const double* pDash, int count, double offset);
    virtual void SetFlat(double flatness);
    virtual void SetFillColor(const PsColor& color);
    virtual void SetStrokeColor(const PsColor& color);
    virtual void BeginPath();
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void ClosePath();
    // Paint codes: 1 even-odd fill, 2 stroke, 4 even-odd clip.
    virtual void EndPath(int paint);
    virtual void WriteColorOperands(const PsColor& color, LPCTSTR pszOperator);

    // The colour table. An index at or past the end (a negative index seen as
    // unsigned among them) gives the default colour, black.
    void AddColor(int red, int green, int blue);  // components clamped to 0..255
    const PsColor& GetColor(UINT index) const;
    int GetColorCount() const { return static_cast<int>(m_colors.size()); }

    static constexpr int kPaintFill = 1;
    static constexpr int kPaintStroke = 2;
    static constexpr int kPaintClip = 4;
    static constexpr int kResolution = 720;  // dots per inch, both directions

    CString m_strDeviceName;
    std::vector<PsColor> m_colors;  // room for 256 reserved
    PsColor m_defaultColor;         // black, outside the table
    PsFontTable m_fonts;
    // Page size in points; A4 until the caller sets the page area.
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    double m_dPageWidth = 0;
    double m_dPageHeight = 0;
    int m_nResolutionX = kResolution;
    int m_nResolutionY = kResolution;
    double m_dScale = 1.0;  // the drawing scale s

protected:
    // Sets the default page, A4 (8.2677 x 11.6929 inches).
    void SetDefaultPage();
};

// Adds the output file and the bounding box.
class CVectorFileDevice : public CVectorDevice {
public:
    explicit CVectorFileDevice(LPCTSTR pszName);
    ~CVectorFileDevice() override;

    bool IsOpen() const { return m_out.IsOpen(); }
    CPsOutput& Out() { return m_out; }

    CString m_strFileName = "default.ps";
    CPsOutput m_out;
    // Bounding box in points: left, bottom, right, top.
    double m_dBoxLeft = 0;
    double m_dBoxBottom = 0;
    double m_dBoxRight = 0;
    double m_dBoxTop = 0;
};

// Writes the operations in their short operator forms (defined by the
// prolog's procedure set). The document is declared 7-bit clean.
class CPsOperatorDevice : public CVectorFileDevice {
public:
    explicit CPsOperatorDevice(LPCTSTR pszName);
    ~CPsOperatorDevice() override;

    void SetLineWidth(double width) override;
    void SetLineCap(int cap) override;
    void SetLineJoin(int join) override;
    void SetMiterLimit(double limit) override;
    void SetDashArray(const double* pDash, int count, double offset) override;
    void SetFlat(double flatness) override;
    void SetFillColor(const PsColor& color) override;
    void SetStrokeColor(const PsColor& color) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void ClosePath() override;
    void EndPath(int paint) override;
    // The components / 255 rounded to 0.001, then the operator.
    void WriteColorOperands(const PsColor& color, LPCTSTR pszOperator) override;

    static constexpr bool kClean7Bit = true;
};

// The PostScript document: an EPS file (one drawing, no page structure) or a
// multi-page PostScript file. Nothing is written while no file is open.
class CPsDevice : public CPsOperatorDevice {
public:
    explicit CPsDevice(LPCTSTR pszName);
    ~CPsDevice() override;

    // Page count 0, a new output for m_strFileName, then header, prolog and
    // font definitions. -1 (nothing written anywhere) when the file cannot be
    // created.
    int Open() override;
    // [0.2834646 0 0 -0.2834646 0 -page height in points].
    void GetInitialMatrix(float matrix[6]) const override;
    // Page units to points, at least 0.1: "%g setlinewidth".
    void SetLineWidth(double width) override;
    void SetFillColor(const PsColor& color) override;    // WriteColor
    void SetStrokeColor(const PsColor& color) override;  // WriteColor
    void BeginPath() override;                           // "newpath"
    void MoveTo(double x, double y) override;            // rounded, "moveto "
    void LineTo(double x, double y) override;            // rounded, " lineto"
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void ClosePath() override;  // "closepath"
    // "eofill", "stroke" or "eoclip"; other codes write nothing.
    void EndPath(int paint) override;

    // Page structure; -1 when no file is open. Pages get comments, setup and
    // showpage only in PostScript mode; both modes count them.
    int BeginPage();
    int EndPage();
    // Trailer, then the file replaces its target. The colour and font tables
    // are emptied in every case, so the next export starts clean. -1 when no
    // file was open or a write, the close or the rename failed (the target is
    // then unchanged).
    int Close();

    // Page point to PostScript point: X = (s*x - ox) * 72/254,
    // Y = (oy - s*y) * 72/254.
    double ToPsX(double x) const;
    double ToPsY(double y) const;
    // Lengths (widths, image sizes) take the unit factor alone.
    static double ToPsLength(double length) { return length * kPsPointsPerUnit; }
    // Rounds to hundredths: floor(v * 100 + 0.5) * 0.01.
    static double RoundCoord(double v);

    // Building blocks of the drawing entry points and the fills.
    // "r g b setrgbcolor", each component / 255 with "%g ".
    void WriteColor(const PsColor& color);
    // Pattern 1 solid, 2..16 the dash table; other patterns write nothing
    // (the previous dash stays in effect).
    void SetDash(int pattern);
    // Every subpath: its first point (plus the offsets, transformed and
    // rounded) with moveto, the others with lineto. No newpath, no paint.
    void WritePath(const PsPathRecord& path);
    // One subpath of WritePath; false (nothing written) when the subpath is
    // empty or its start entries are out of range.
    bool WriteSubpath(const PsPathRecord& path, size_t index);

    // The font definitions after the prolog, in ascending key order: resident
    // fonts re-encoded to their code page, or Type 3 outline fonts in
    // outline-font mode. Defined with the font table (PostScriptFonts.cpp).
    void WriteReencodedFonts();
    void WriteOutlineFonts();

    // The name of the prolog's procedure set: "TV_pswrite_1_0_1001".
    CString GetResourceName() const;

    // Back to the state at program start: the output (if any) abandoned,
    // tables emptied, options, flags, names, scale and page reset. For tests.
    void Reset();
    // Fixes the creation date written in the header (tests); null goes back
    // to the local time.
    void SetCreationTimeForTests(const std::tm* pTime);

    bool m_bEps = true;
    int m_nPageCount = 0;
    double m_dOffsetX = 0;  // page units
    double m_dOffsetY = 0;
    bool m_bPatternLines = false;   // hatches drawn as clipped strokes
    bool m_bGradientLines = false;  // graded fills drawn as clipped strokes
    bool m_bOutlineFonts = false;   // Type 3 fonts from the glyph outlines

private:
    void WriteHeader();
    void WriteProcSet();

    std::optional<std::tm> m_fixedTime;
};

// The one PostScript writer of the process ("pswrite", EPS mode, no preview).
extern CPsDevice pswrite;
