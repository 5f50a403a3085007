// CXMLImportState: where one import stands. The builder fills the document
// element by element, so it has to remember which document, page, container
// and shape it is filling, which row is current, the references that can
// only be resolved at the end of the file, and what the result dialog will
// show. One object per import, owned by the import's builder.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/shapes/Hyperlink.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
class CGeometryRow;
class CIntCell;
class CGroup;
class CHyperlink;
class CLibrary;
class CPage;
class CPaint;
class CTextBlock;
class CVelmoraApp;
class CVelmoraDoc;
class CXMLImportProgress;

// The figures of the result dialog; they stay after the import ends.
struct CXMLImportReport {
    int nHours = 0;
    int nMinutes = 0;
    int nSeconds = 0;
    int nTotalLines = 0;
    int nPages = 0;
    int nShapes = 0;
    int nWarnings = 0;
    int nInvalidObjects = 0;
    bool bTemplateUsed = false;
    bool bSucceeded = false;
    CString strTitle;
};

// The section a style record applies to: the document's defaults or the
// current shape.
enum : int { kXmlSectionDefaults = 1, kXmlSectionShapes = 7 };

struct CXMLImportState {
    CVelmoraDoc* pDoc = nullptr;
    CVelmoraApp* pApp = nullptr;
    CString strFilePath;
    CXMLImportReport report;

    int nSection = 0;
    bool bMergeIntoTemplate = false;

    // Where the builder is.
    CPage* pPage = nullptr;
    CGroup* pParent = nullptr;
    CPaint* pShape = nullptr;
    int nLayer = -1;
    CTextBlock* pTextBlock = nullptr;
    bool bInText = false;
    bool bInTable = false;
    bool bTablesDone = false;
    // The progress of this import (made by the import, owned by it).
    CXMLImportProgress* pProgress = nullptr;

    // Lists shared by the builder's parts, emptied in FreeImportLists.
    // A run's or record's colour byte, matched to the palette at the end of
    // the document.
    struct ColorRef {
        std::uint32_t colour = 0;
        BYTE* pTarget = nullptr;
        CPaint* pOwner = nullptr;  // the shape holding the byte (none: the defaults)
    };
    std::vector<ColorRef> colorRefs;
    // A shape naming entry n (0-based) of the hyperlink table.
    struct LinkRef {
        CPaint* pShape = nullptr;
        int nIndex = 0;
    };
    std::vector<LinkRef> linkRefs;
    // A cell value stored again after the parse, or the cell only
    // recalculated then.
    struct Deferred {
        CCell* pCell = nullptr;
        CPaint* pShape = nullptr;
        double dValue = 0;
        bool bRecalcOnly = false;
    };
    std::vector<Deferred> deferred;
    std::vector<CPaint*> connectors;      // connectors begun
    std::vector<CPaint*> masterShapes;    // copies of library masters
    std::vector<CPaint*> pictureShapes;   // pictures and embedded objects begun
    std::vector<CTextBlock*> textBlocks;  // blocks whose text is converted at the end

    // (DOC) document level, tables, text runs and their resolution
    // The first Page of the file fills the new document's first page; each
    // later one appends (outside merge mode).
    bool bFirstPageTaken = false;
    // The pages made or reused, by the file's page ID (0-based), first
    // page of an ID wins: page links are mapped through it at the end.
    std::unordered_map<int, CPage*> filePages;
    // Run positions of the text being read, and whether the next Paragraph
    // and Character fill the run the shape already has.
    int nParaPos = 0;
    int nCharPos = 0;
    // A run's (or the defaults') Font cell holding an index into the file's
    // Fonts table; the runs are held by pointer, so the cell stays put.
    struct FontRef {
        CIntCell* pTarget = nullptr;
        int nCharSet = 0;
        CPaint* pOwner = nullptr;
    };
    std::vector<FontRef> fontRefs;
    std::vector<CString> fontTable;
    bool bFontTable = false;
    std::vector<std::unique_ptr<CHyperlink>> linkTable;
    bool bLinkTable = false;
    // A layer whose colour names a palette entry, taken after the palette.
    struct LayerColor {
        int nLayer = 0;
        int nEntry = 0;
    };
    std::vector<LayerColor> layerColors;
    // The blocks whose text is the file's UTF-8 (set from TheText): only
    // these are converted; another block's text is the program's already.
    struct Utf8Block {
        CTextBlock* pBlock = nullptr;
        CPaint* pOwner = nullptr;
    };
    std::vector<Utf8Block> utf8Blocks;
    // The document properties the file gave (a new document keeps none of
    // its own): bit n for Title, Subject, Author, Company, Desc.
    unsigned nPropertiesGiven = 0;
    // (DOC end)

    // (SHAPES) shapes, their properties and rows
    // The current shape is a copy of a library master.
    bool bFromMaster = false;
    // The next Paragraph / Character of the current shape fills the run the
    // shape already has instead of appending one.
    bool bReuseFirstParaRun = false;
    bool bReuseFirstCharRun = false;
    // The current geometry section, control, action and variable row of the
    // current shape (0-based, -1 none).
    int nGeometryIndex = -1;
    int nControlIndex = -1;
    int nActionIndex = -1;
    int nVariableIndex = -1;
    // The row that Start or SplineStart placed beside itself, until a row
    // element takes it over. Held by address: telling it by its offset
    // from the row before fails where the sum rounds.
    CGeometryRow* pProvisionalRow = nullptr;
    // The current shape's Text named the text block's height: the block
    // keeps its own formulas.
    bool bTextHeightGiven = false;
    // A shape's glued ends as the file names them (shape ids, 0 none); the
    // targets are found at the end of the document.
    struct GlueRef {
        CPaint* pShape = nullptr;
        int nBegin = 0;
        int nEnd = 0;
    };
    std::vector<GlueRef> glueRefs;
    // The libraries of masters by the name the file gives, each located and
    // loaded once per import (null: not found or not loadable).
    std::vector<std::pair<CString, std::shared_ptr<CLibrary>>> libraries;
    // In merge mode, the shapes this import made or updated: only a shape
    // of the opened file that the import has not touched may be replaced.
    std::unordered_set<const CPaint*> importedShapes;
    // (SHAPES end)

    // (DRIVER) the import, resources and the passes after the parse
    // A picture resource in reading order (resource n is entry n - 1): its
    // kind (1 raster, 2 metafile, 0 a kind no picture takes or data that
    // could not be read) and its checked bytes. Each shape bound to it gets
    // its own image made from the bytes.
    struct Resource {
        int nKind = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Resource> resources;
    // A picture shape and the 1-based number of the resource it shows.
    struct PictureResource {
        CPaint* pShape = nullptr;
        int nResource = 0;
    };
    std::vector<PictureResource> pictureResources;
    // A connector's control points 0 to 2 (local), kept before the passes.
    struct ConnectorGeometry {
        CPaint* pConnector = nullptr;
        double points[3][2] = {};
        int nPoints = 0;
    };
    std::vector<ConnectorGeometry> connectorGeometry;
    // Whether the import made its document (which then belongs to the
    // application; a failed import closes it).
    bool bDocumentMade = false;
    // The settings' import mode, kept for the reader.
    int nImportMode = 0;
    // (DRIVER end)
};
