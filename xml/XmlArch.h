// CXMLArch: the exchange object. One instance serves one export (here) or
// one import; the writer's state lives in it for the length of one export,
// so exports never share anything.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/String.h"
#include "xml/XmlExceptions.h"

class CCell;
class CCharacterRun;
class CDrawing;
class CFillRecord;
class CGroup;
class CHyperlink;
class CLineFormat;
class CPage;
class CPaint;
class CTextBlock;
class CVelmoraApp;
class CVelmoraDoc;
class CXMLBuilder;
struct CXMLImportState;
class CXMLOutput;
struct XmlParseResult;

class CXMLArch {
public:
    // A text format arrived outside the document defaults and the shapes.
    class ErrBadSection : public base_excp {
    public:
        using base_excp::base_excp;
    };

    // What the file dialogs answer: a name was chosen, the dialog was
    // cancelled, or it ended another way.
    enum class Answer { Chosen = 0, Other = 1, Cancelled = 2 };

    CXMLArch();
    virtual ~CXMLArch();
    CXMLArch(const CXMLArch&) = delete;
    CXMLArch& operator=(const CXMLArch&) = delete;

    // Writes the document to the path as an exchange file, replacing the
    // file only when all of it is on the disk. An empty path asks for one
    // (the drawing's title, or "untitled", with ".tvx"); false when the user
    // cancelled. ErrOpenFile when the file cannot be started, ErrWriteFile
    // when writing or committing it fails, ErrTooDeep when the drawing's
    // groups nest deeper than the file holds; the target is then as it was.
    bool Export(CVelmoraDoc* pDoc, CString strPath);

    // Reads the exchange file into the builder (ParseXmlFile, XmlParse.h)
    // and shows a failure in a message box; true when the whole file was
    // read. The counters and warnings of the parse stay in GetParseResult.
    bool ParseFile(const CString& strPath, CXMLBuilder& builder);
    // The longest element text or payload the parses of this object keep
    // (0: the reader's bound, 256 MiB); tests lower it so that a small file
    // stands for one past the bound.
    void SetTextLimit(std::size_t nBytes) { m_nTextLimit = nBytes; }
    const XmlParseResult& GetParseResult() const { return *m_pParseResult; }

    // Imports the exchange file as a new open document (an empty path asks
    // for one). True when a document was built; false when the choice was
    // cancelled or the import failed, which has then been told and left no
    // document.
    bool Import(CVelmoraApp* pApp, CString strPath);
    // The settings' import mode, handed to the import's state (kept there;
    // nothing reads it yet).
    void SetImportMode(int nMode);
    // What the last import of this object built and counted.
    const CXMLImportState& GetImportState() const { return *m_pImport; }

    // The save dialog of the export: the name in strName is proposed and
    // replaced by the chosen path.
    static Answer AskSaveFileName(CString& strName);
    // The open dialog of the import: existing files only.
    static Answer AskOpenFileName(CString& strName);

    // Writes the whole file to the open output.
    void WriteDocument(CVelmoraDoc* pDoc);

    // The file value of a double-click action code for a shape of the type
    // code: -2 for the codes without a file value and for codes outside
    // 0..10.
    static int MapDblClickToXml(int nAction, int nType);
    // A payload as base64 lines of 80 bytes each, every line padded on its
    // own, indented for the level and ended with CR LF.
    static void AppendBase64Lines(std::string& out, const uint8_t* pBytes, std::size_t nBytes, int nLevel);
    // The name of a measurement unit by its index; null outside 0..13.
    static const char* GetUnitName(int nIndex);
    // The "LinkType" of a hyperlink's link type.
    static const char* GetLinkTypeName(int nLinkType);

private:
    struct HyperlinkEntry {
        CString strAddress;
        const char* pszType = "None";
        int nPageID = 0;
        const CHyperlink* pRecord = nullptr;  // null for a page link of a double-click action
    };

    // Nesting and element forms.
    void Indent(int nLevel);
    void OpenStart(const char* pszName);
    void CloseStart();
    void EndContainer(const char* pszName);
    void Attribute(const char* pszName, std::string_view value);
    void AttributeInt(const char* pszName, long long nValue);
    void AttributeText(const char* pszName, const CString& strValue);
    void ValueStart(const char* pszName);
    void ValueEnd(const char* pszName);
    void ValueRaw(const char* pszName, std::string_view value);
    void ValueInt(const char* pszName, long long nValue);
    void ValueUnsigned(const char* pszName, long long nValue);
    void ValueGeneral(const char* pszName, double dValue);
    void ValueFlag(const char* pszName, bool bValue);
    void ValueText(const char* pszName, const CString& strValue);
    void ContentLine(std::string_view text);

    // Document level.
    void WriteDocumentProperties();
    void WriteDocumentInfo();
    void WritePageSettings();
    void WriteDocumentSettings();
    void WriteDefaultSettings();
    void WriteLayers();
    void WritePages();
    void WritePage(const CPage& page);
    void WriteMemberLists(const CPaint& parent);
    void WriteTables();
    void WriteResources();

    // Shapes.
    void WriteShape(CPaint& shape, int nSubID);
    void WritePaint(CPaint& shape, int nSubID);
    void WriteGroup(CPaint& shape, int nSubID);
    void WritePathShape(CPaint& shape, int nSubID);
    void WritePicture(CPaint& shape, int nSubID);
    void WriteGuide(CPaint& shape, int nSubID);
    void WriteOleObject(CPaint& shape, int nSubID);
    void WriteShapeAttributes(const CPaint& shape, int nSubID, const char* pszType);
    void WriteShapeSections(CPaint& shape);
    void WriteConnections(CPaint& shape);
    void WriteControls(CPaint& shape);
    void WriteHyperlinkAndDblClick(const CPaint& shape);
    void WriteVariables(CPaint& shape);
    void WriteProtection(const CPaint& shape);
    void WriteMisc(CPaint& shape);
    void WriteFillFormat(CPaint& shape);
    void WriteLineProperties(CPaint& shape);
    void WriteActions(CPaint& shape);
    void WriteTransform(CPaint& shape);
    void WriteConnectInfo(CPaint& shape);
    void WriteEndPoints(CPaint& shape);
    void WriteText(CTextBlock& block);
    void WriteCharacterRun(CCharacterRun& run);
    void WriteGeometries(CPaint& shape);

    // Cells: the element with its formula and error attributes and the
    // value text. nUnit is the unit code whose prefix a relative value takes,
    // kNoUnit for a cell that is never relative.
    static constexpr int kNoUnit = -1;
    void WriteCell(const char* pszName, const CCell& cell, int nUnit);
    void WriteCellWithValue(const char* pszName, const CCell& cell, int nUnit, std::string_view value);
    void WriteFormulaAttribute(const CCell& cell, int nUnit);

    // Payloads as base64 lines, 80 bytes a line.
    void WriteBase64(const uint8_t* pBytes, std::size_t nBytes);

    // Tables.
    void MarkColorUsed(long long nValue) { m_UsedColors[static_cast<std::size_t>(nValue & 0xFF)] = true; }
    void MarkFillColors(const CFillRecord& fill);
    // The file's number of the run's font (Fonts entry), entering the face
    // when it is new.
    int FontNumber(int nFont);
    int AddHyperlink(HyperlinkEntry entry);

    CXMLOutput* m_pOutput = nullptr;
    std::unique_ptr<CXMLOutput> m_pOwnedOutput;
    std::string* m_pOut = nullptr;  // the output's pending text
    std::unique_ptr<XmlParseResult> m_pParseResult;
    std::size_t m_nTextLimit = 0;
    std::unique_ptr<CXMLImportState> m_pImport;
    int m_nImportMode = 0;
    CVelmoraDoc* m_pDoc = nullptr;
    CDrawing* m_pDrawing = nullptr;
    int m_nLevel = -1;
    std::vector<bool> m_UsedColors;
    std::vector<CString> m_Faces;
    std::vector<int> m_FontMap;  // document font index -> face list position, -1 none
    std::vector<HyperlinkEntry> m_Hyperlinks;
    std::vector<CPaint*> m_Pictures;
};
