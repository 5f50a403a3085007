// The numeric codes of shapes that several subsystems share, defined once:
// the shape type codes (stored before every member of a group in files), the
// interaction states of a shape, the mind-map role codes (the high half of a
// shape's flag word) and its display flags (the low half).
#pragma once

#include <cstdint>

// Shape type codes (CPaint::GetType).
enum ShapeType : int {
    SHAPE_PAINT = 0,      // the base class itself; never instantiated
    SHAPE_GROUP = 1,      // CGroup
    SHAPE_PATH = 2,       // CShape
    SHAPE_RASTER = 3,     // CRasterPicture
    SHAPE_GUIDE = 4,      // CGuide
    SHAPE_CONNECTOR = 5,  // CSmartConnector
    SHAPE_OLE = 6,        // COleObj
    SHAPE_METAFILE = 7,   // CVectorPictureMF
};

// Interaction states of a shape (CPaint::GetInteraction). A shape that is not
// idle draws no handles and is no glue candidate; the geometry rows read the
// vertex, drawing, handle and rebuild states.
enum InteractionState : int {
    INTERACT_IDLE = -1,
    INTERACT_ROTATE = 0,
    INTERACT_MOVE = 3,
    INTERACT_VERTEX = 5,  // a vertex of a section is being moved
    INTERACT_RESIZE = 6,
    INTERACT_CREATE = 8,      // being created; a new segment is being drawn
    INTERACT_DRAW_1D = 9,     // drawing a new one-dimensional shape
    INTERACT_HANDLE = 11,     // a control handle of a row is being dragged
    INTERACT_END_POINT = 14,  // an end point is being dragged
    INTERACT_REBUILD = 16,    // the path shape rebuilds its rows
    // A press on an end vertex of an open path under a drawing tool.
    INTERACT_EXTEND = 10,  // the path is extended from that vertex
};

// Mind-map role codes. 2 to 17 are map objects (branches); 25 and above are
// quick symbols.
enum ShapeRole : int {
    ROLE_NONE = 0,
    ROLE_CENTRAL_THEME = 1,
    ROLE_SUB_CURVED = 2,
    ROLE_MAIN_CURVED = 3,
    ROLE_SUB_ANGLED = 5,
    ROLE_SUB_RECTANGULAR = 6,
    ROLE_MAIN_CURVED_NARROW = 7,
    ROLE_MAIN_CURVED_WIDE = 8,
    ROLE_MAIN_STRAIGHT = 9,
    ROLE_MAIN_STRAIGHT_NARROW = 10,
    ROLE_MAIN_STRAIGHT_WIDE = 11,
    ROLE_MAIN_ARROW = 12,
    ROLE_MAIN_CLOUDY = 13,
    ROLE_MAIN_RECTANGULAR = 14,
    ROLE_MAIN_ROUND = 15,
    ROLE_MAIN_STAR = 16,
    ROLE_SUB_ARROW = 17,
    ROLE_FIRST_MAP_OBJECT = 2,
    ROLE_LAST_MAP_OBJECT = 17,
    ROLE_FIRST_BIG_BRANCH = 13,  // the boxed main-branch styles, 13 to 16
    ROLE_LAST_BIG_BRANCH = 16,
    ROLE_SPECIAL_SYMBOL = 22,
    ROLE_LEGEND = 23,
    ROLE_ATTACHED = 24,  // an object attached to a branch
    ROLE_FIRST_QUICK_SYMBOL = 25,
};

// Display flags, the low half of a shape's flag word.
enum ShapeDisplayFlag : int {
    SHOW_SHAPE_HANDLES = 0x1,
    SHOW_CONTROL_HANDLES = 0x2,
    SHOW_ALIGN_BOX = 0x4,
    NON_PRINTING = 0x8,
};

// Protection bits of the protection word.
constexpr int32_t LOCK_WIDTH = 0x1;
constexpr int32_t LOCK_HEIGHT = 0x2;
constexpr int32_t LOCK_MOVE_X = 0x4;
constexpr int32_t LOCK_MOVE_Y = 0x8;
constexpr int32_t LOCK_ROTATE = 0x10;
constexpr int32_t LOCK_DELETE = 0x20;
constexpr int32_t LOCK_ASPECT = 0x80;
constexpr int32_t LOCK_BEGIN = 0x100;
constexpr int32_t LOCK_END = 0x200;
constexpr int32_t LOCK_VERTEX = 0x400;
constexpr int32_t LOCK_CALC_WH = 0x800;
constexpr int32_t LOCK_FLIP_X = 0x1000;
constexpr int32_t LOCK_FLIP_Y = 0x2000;

// Runtime (pending-update) flag bit that a change of Width or Height sets.
constexpr int32_t SHAPE_FLAG_RESIZED = 0x20;

// Pending-update bits of a shape's flag word (m_UpdateFlags): what the next
// RecalcGlue rebuilds. 0x200 is a guard, not an update.
constexpr int32_t kUpdInvalidate = 0x1;
constexpr int32_t kUpdRows = 0x8;
constexpr int32_t kUpdRowRecalc = 0x10;
constexpr int32_t kUpdPath = 0x20;
constexpr int32_t kUpdHandles = 0x40;
constexpr int32_t kUpdParentTransform = 0x80;
constexpr int32_t kUpdConnector = 0x100;
constexpr int32_t kUpdNotifyPage = 0x400;
constexpr int32_t kUpdReanchor = 0x1000;
constexpr int32_t kUpdInvalidateFirst = 0x2000;
constexpr int32_t kUpdControls = 0x4000;
constexpr int32_t kUpdConnections = 0x8000;
constexpr int32_t kUpdLocPin = 0x10000;
constexpr int32_t kUpdFlipX = 0x20000;
constexpr int32_t kUpdFlipY = 0x40000;
constexpr int32_t kUpdGuideGlue = 0x80000;
constexpr int32_t kUpdRelativeB = 0x100000;
constexpr int32_t kUpdEndPointsDone = 0x200000;
constexpr int32_t kUpdBeginGlue = 0x400000;
constexpr int32_t kUpdEndGlue = 0x800000;
constexpr int32_t kUpdBounds = 0x8000000;
constexpr int32_t kUpdGlueGuard = 0x200;
constexpr int32_t kUpdPathReset = 0x4000000;
constexpr int32_t kUpdCheckEndGlue = 0x10000000;
constexpr int32_t kUpdOwnerBranch = 0x20000000;

// What the end glue search (CPaint::UpdateEndGlue) is asked: the ends to
// search, whether a side middle an end lies on gets a connection point to
// glue to, and whether an end on a shape's centre takes shape glue.
constexpr int kGlueSearchBegin = 0x1;
constexpr int kGlueSearchEnd = 0x2;
constexpr int kGlueSearchAddPoint = 0x4;
constexpr int kGlueSearchCentre = 0x8;
// The view's tools (CViewContext::GetMode), which decide the marks a shape
// shows and repaints.
enum ViewTool : int {
    TOOL_SELECT = 0,
    TOOL_ROTATE = 1,
    TOOL_EDIT_TEXT = 2,
    TOOL_TEXT_BOX = 3,
    TOOL_SECTOR = 5,
    TOOL_LINE = 6,
    TOOL_ARC = 7,
    TOOL_RECTANGLE = 8,
    TOOL_SPLINE = 9,
    TOOL_ELLIPSE = 10,
    TOOL_ZOOM_BOX = 11,
    TOOL_CONNECTOR = 12,
    TOOL_CONNECTION_POINT = 13,
    TOOL_INSERT_VERTEX = 14,
    TOOL_SCROLL_HAND = 17,
    TOOL_DIRECT_CONNECTOR = 18,
    TOOL_PLACE_SHAPE = 19,
};

// The map view's interaction modes (CViewContext::GetInteractionMode): what
// a mouse gesture in progress is doing. The press chooses a mode, the first
// move turns a press mode into its drag mode and the release returns to
// modeIdle. Shapes read it too (a vertex snapped while a rectangle or an
// ellipse is drawn waits for the recalculation).
enum InteractionMode : int {
    modeIdle = 0,
    modePressObject = 1,
    modePressVertex = 2,
    modeDrawRectangle = 3,
    modeDrawTextBox = 4,
    modePressTextBlock = 5,
    modeDrawEllipse = 6,
    modePressGeometryHandle = 7,
    modePressSizeHandle = 8,
    modePressTextBlockSide = 9,
    modePressNew = 10,
    modePressRotateHandle = 11,
    modePressRotateSelection = 12,
    modePressTextBlockCorner = 13,
    modePressEndPoint = 14,
    modeDrawConnector = 15,
    modePressConnectionPoint = 16,
    modeAddConnectionPoint = 17,
    modeDragNewConnectionPoint = 19,
    modeRotateObjects = 20,
    modeRotateSelection = 21,
    modeRotateTextBlock = 22,
    modeDragGeometryHandle = 23,
    modeResizeObjects = 24,
    modeResizeTextBlock = 25,
    modeDrawPath = 26,
    modeDragNewGuide = 27,
    modeDragVertex = 30,
    modeRubberBand = 31,
    modeDragControlHandle = 32,
    modePressControlHandle = 33,
    modeMoveObjects = 34,
    modeMoveConnectionPoint = 35,
    modeDragEndPoint = 36,
    modeMoveTextBlock = 37,
    modePressPin = 38,
    modeMovePin = 39,
    modePan = 40,
    modePressText = 41,
};

// Double-click actions of a shape (CPaint::GetDblClickAction) that its
// hyperlink work sets and reads.
enum DblClickAction : int {
    DBLCLICK_FOLLOW_HYPERLINK = 5,
    DBLCLICK_ACTIVATE_OBJECT = 6,  // an embedded object's primary verb (open with Ctrl)
    DBLCLICK_GO_TO_PAGE = 9,       // the target is a page id
};
