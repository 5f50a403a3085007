// The undo kinds: the number every undo record carries to say what changed.
// Defined once, here, in the lowest folder that records them (the view
// context and the shapes record through CDrawingBase); the document's undo
// records and engine (document/UndoRecord.h) use the same names.
#pragma once

enum UndoKind : int {
    UNDO_KIND_FIRST = 2,
    // Document structure.
    UNDO_KIND_REGROUP = 2,         // a group put back (owns the group)
    UNDO_KIND_UNGROUP = 3,         // a grouping taken back
    UNDO_KIND_INERT_4 = 4,         // not recorded; applying succeeds, no change
    UNDO_KIND_PAGE_ADDED = 5,      // not recorded; no change
    UNDO_KIND_PAGE_DELETED = 6,    // not recorded; no change
    UNDO_KIND_SHAPE_SPECIFIC = 7,  // not recorded; the shape's own record
    UNDO_KIND_SHAPE_RECORD_8 = 8,  // not recorded; as 7, no inverse
    UNDO_KIND_INERT_9 = 9,
    UNDO_KIND_INERT_10 = 10,
    // Geometry and transform.
    UNDO_KIND_ROTATE = 11,
    UNDO_KIND_ROTATE_TEXT = 12,
    UNDO_KIND_FRAME = 13,
    UNDO_KIND_TEXT_FRAME = 14,
    UNDO_KIND_HANDLES = 15,
    UNDO_KIND_ROW_KIND = 16,
    UNDO_KIND_ROW_POINT = 17,
    UNDO_KIND_END_POINT = 18,
    UNDO_KIND_CONNECTION_MOVED = 19,
    UNDO_KIND_VERTEX_INSERTED = 20,
    UNDO_KIND_VERTEX_DELETED = 21,
    UNDO_KIND_SECTION_ROWS = 22,
    UNDO_KIND_SECTION_CLOSED = 23,
    UNDO_KIND_ROW_APPENDED = 24,
    UNDO_KIND_ROW_REMOVED = 25,
    UNDO_KIND_SECTION_DELETED = 26,
    UNDO_KIND_SECTION_ADDED = 27,
    // Row lists of a shape.
    UNDO_KIND_CONNECTION_REMOVED = 28,
    UNDO_KIND_CONNECTION_ADDED = 29,
    UNDO_KIND_CONTROL_REMOVED = 30,
    UNDO_KIND_CONTROL_ADDED = 31,
    UNDO_KIND_VARIABLE_REMOVED = 32,
    UNDO_KIND_VARIABLE_ADDED = 33,
    UNDO_KIND_ACTION_REMOVED = 34,
    UNDO_KIND_ACTION_ADDED = 35,
    UNDO_KIND_ACTION_RUN = 36,
    UNDO_KIND_PIN = 37,
    UNDO_KIND_FLIP_X = 38,
    UNDO_KIND_FLIP_Y = 39,
    UNDO_KIND_SHAPE_RECORD_40 = 40,
    UNDO_KIND_NONE_41 = 41,
    UNDO_KIND_MOVE = 42,
    UNDO_KIND_MOVE_TEXT = 43,
    UNDO_KIND_NONE_44 = 44,
    UNDO_KIND_CONTROL_ROUTING = 45,
    UNDO_KIND_ROUTE_STYLE = 46,
    UNDO_KIND_OBJECT_DELETED = 47,  // owns the object
    UNDO_KIND_OBJECT_ADDED = 48,
    UNDO_KIND_OBJECTS_DELETED = 49,  // owns the objects of its list
    UNDO_KIND_OBJECTS_ADDED = 50,
    // Protection locks.
    UNDO_KIND_LOCK_BEGIN = 51,
    UNDO_KIND_LOCK_DELETE = 52,
    UNDO_KIND_LOCK_END = 53,
    UNDO_KIND_LOCK_HEIGHT = 54,
    UNDO_KIND_LOCK_ASPECT = 55,
    UNDO_KIND_LOCK_ROTATE = 56,
    UNDO_KIND_LOCK_WIDTH = 57,
    UNDO_KIND_LOCK_MOVE_X = 58,
    UNDO_KIND_LOCK_MOVE_Y = 59,
    UNDO_KIND_LOCK_VERTEX = 60,
    // Behaviour switches.
    UNDO_KIND_SHOW_ALIGN_BOX = 61,
    UNDO_KIND_SHOW_CONTROL_HANDLES = 62,
    UNDO_KIND_SHOW_SHAPE_HANDLES = 63,
    UNDO_KIND_RESIZE_BEHAVIOUR = 64,
    UNDO_KIND_2D = 65,
    UNDO_KIND_NONE_66 = 66,
    UNDO_KIND_NON_PRINTING = 67,
    UNDO_KIND_DBL_CLICK = 68,
    // Line, fill and shadow.
    UNDO_KIND_LINE_PATTERN = 69,
    UNDO_KIND_LINE_WEIGHT = 70,
    UNDO_KIND_LINE_COLOR = 71,
    UNDO_KIND_LINE_BEGIN = 72,
    UNDO_KIND_LINE_END = 73,
    UNDO_KIND_LINE_END_SIZE = 74,
    UNDO_KIND_SHADOW_PATTERN = 75,
    UNDO_KIND_SHADOW_COLOR = 76,
    UNDO_KIND_SHADOW_PAT_COLOR = 77,
    UNDO_KIND_FILL_PAT_COLOR = 78,
    UNDO_KIND_FILL_PATTERN = 79,
    UNDO_KIND_FILL_COLOR = 80,
    // Text.
    UNDO_KIND_CHAR_FORMAT = 81,
    UNDO_KIND_NONE_82 = 82,
    UNDO_KIND_NONE_83 = 83,
    UNDO_KIND_CHAR_RUN_REMOVED = 84,
    UNDO_KIND_PARA_RUN_REMOVED = 85,
    UNDO_KIND_CHAR_RUN_INSERTED = 86,
    UNDO_KIND_PARA_RUN_INSERTED = 87,
    UNDO_KIND_CHAR_RUN_START = 88,
    UNDO_KIND_EDITOR_UNDO_MARK = 89,
    UNDO_KIND_EDITOR_REDO_MARK = 90,
    UNDO_KIND_TEXT = 91,
    UNDO_KIND_PARA_HALIGN = 92,  // 92 to 98: paragraph formats
    UNDO_KIND_PARA_SPACING_BETWEEN = 98,
    UNDO_KIND_BLOCK_VALIGN = 99,  // 99 to 104: text block formats
    UNDO_KIND_BLOCK_BACKGROUND = 104,
    UNDO_KIND_NONE_105 = 105,
    // Cells, controls, glue.
    UNDO_KIND_CELL = 106,
    UNDO_KIND_NONE_107 = 107,
    UNDO_KIND_CONTROL_X_BEHAVIOUR = 108,
    UNDO_KIND_CONTROL_Y_BEHAVIOUR = 109,
    UNDO_KIND_CONTROL_FLAG = 110,
    UNDO_KIND_CONTROL_COMMENT = 111,
    UNDO_KIND_CONTROL_MOVED = 112,
    UNDO_KIND_BEGIN_GLUE_RESTORED = 113,
    UNDO_KIND_END_GLUE_RESTORED = 114,
    UNDO_KIND_BEGIN_GLUE_RELEASED = 115,
    UNDO_KIND_END_GLUE_RELEASED = 116,
    UNDO_KIND_GLUE_TYPE = 117,
    UNDO_KIND_CHILD_INDEX = 118,  // a shape's place in its group's member list
    UNDO_KIND_LOCK_CALC_WH = 119,
    UNDO_KIND_LAYER = 120,
    UNDO_KIND_HYPERLINK_REMOVED = 121,
    UNDO_KIND_HYPERLINK_EDITED = 122,
    UNDO_KIND_REVERSE_ENDS = 123,
    UNDO_KIND_MARKER_124 = 124,
    UNDO_KIND_INFO_TEXTS = 125,
    UNDO_KIND_MARKER_126 = 126,
    UNDO_KIND_MARKER_127 = 127,
    UNDO_KIND_MARKER_128 = 128,
    UNDO_KIND_NAME = 129,           // names its transaction (a string id)
    UNDO_KIND_ARRANGE_STYLE = 130,  // the drawing's map layout (the former one)
    UNDO_KIND_FORMAT_MAP = 131,
    UNDO_KIND_OWNER_DETACHED = 132,  // payload: the former owner (not owned)
    UNDO_KIND_OWNER_ATTACHED = 133,
    UNDO_KIND_ROLE = 134,
    UNDO_KIND_ITEM_DATA = 135,  // an embedded object's whole record (its data came back from elsewhere)
    UNDO_KIND_LAST = 135,
};
