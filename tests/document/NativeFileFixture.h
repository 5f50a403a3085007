// What the native file tests share: a page root whose record is a marker
// (so that the page table, the header and the settings around it are tested
// apart from the shape records), a document whose roots are such and whose
// protected state the tests set, and helpers that write and read archives
// in memory and build byte strings by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "tests/document/DocFixture.h"

namespace doctest {

// A root group whose record is the int 'ROOT' (then nothing); it remembers
// the version and the view context it was written or read with. Reading
// another int throws, as a shape reader does on a record it cannot take;
// m_bRefuseCells makes the class-library record answer 0.
class CStubRoot : public CGroup {
public:
    static constexpr int32_t kMarker = 0x544f4f52;  // "ROOT"
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;

    int m_nVersionSeen = -1000;
    CViewContext* m_pContextSeen = nullptr;
    static bool s_bRefuseCells;
};

// A document outside any template whose new roots are stub roots, and
// whose protected state the tests reach.
class CFileDoc : public CVelmoraDoc {
public:
    enum class Failure { None, BadAlloc };
    std::unique_ptr<CGroup> NewRootGroup() override;
    std::vector<CKeptChunk>& KeptChunks() { return m_KeptChunks; }
    void SetShowGrid(int n) { m_bShowGrid = n; }
    int ShowPageBreaks() const { return m_bShowPageBreaks; }
    void SetShowPageBreaks(int n) { m_bShowPageBreaks = n; }
    void SetPrint(int nOrder, int nAlign, int nOrientation, int nCutMarks, int nScale, int nMargin)
    {
        m_PrintPageOrder = static_cast<BYTE>(nOrder);
        m_PrintAlign = static_cast<BYTE>(nAlign);
        m_PrintOrientation = static_cast<BYTE>(nOrientation);
        m_PrintCutMarks = static_cast<BYTE>(nCutMarks);
        m_PrintScale = static_cast<short>(nScale);
        m_PrintMargin = nMargin;
    }
    int ContentLoaded() const { return m_bContentLoaded; }
    int LoadedFromFile() const { return m_bLoadedFromFile; }
    Failure m_Failure = Failure::None;
};

// Appends a page with a stub root, its number, name and id counter.
CPage* AddStubPage(CVelmoraDoc& doc, int nNumber, const char* pszName, int nCounter);
// Gives every page of the document a stub root.
void UseStubRoots(CVelmoraDoc& doc);
CStubRoot* StubRoot(const CVelmoraDoc& doc, int nPage);

// The bytes an archive wrote in memory.
std::string StoreNative(const std::function<void(CArchiveEx&)>& write);
std::string StoreClassForm(const std::function<void(CArchive&)>& write);
// Runs the reader on a loading archive over a copy of the bytes.
void LoadNative(const std::string& bytes, const std::function<void(CArchiveEx&)>& read);
void LoadClassForm(const std::string& bytes, const std::function<void(CArchive&)>& read);

// Little-endian bytes by hand.
class ByteWriter {
public:
    ByteWriter& Int(int32_t n);
    ByteWriter& UInt(uint32_t n) { return Int(static_cast<int32_t>(n)); }
    ByteWriter& Byte(uint8_t n);
    ByteWriter& Double(double d);
    ByteWriter& Str(const std::string& s);
    ByteWriter& Raw(const std::string& s);
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// Reads little-endian values out of bytes at an offset.
int32_t IntAt(const std::string& bytes, size_t nOffset);
double DoubleAt(const std::string& bytes, size_t nOffset);

// The document fixture with a second application-free kind of document.
class NativeFileFixture : public DocFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A map view's settings with no field at its default.
    static CLoadedViewSettings OddSettings(int nSeed);
    // Every field but the two print doubles.
    static void ExpectGridAndSnap(const CLoadedViewSettings& a, const CLoadedViewSettings& b);
    // A document in a window whose pages (numbered 0, 1, ...) have stub
    // roots; its view shows page nShown and saves the settings given.
    CVelmoraDoc* NewViewedDoc(int nPages, int nShown, const CLoadedViewSettings& settings);
};

}  // namespace doctest
