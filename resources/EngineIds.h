// Resource ids of the shared engine's module (resources/engine.rc). Read by
// both the resource compiler and the C++ code, so it holds #defines only.
// The ids stay clear of the program's and the dialog library's, which the
// resource chain searches first.
#pragma once

#define IDS_ERROR_VALUE 33254
#define IDS_NO_DATA 33255
#define IDS_CONFIRM_OPEN_RELOCATED 33264
#define IDS_PAGE_DEFAULT_NAME 33192
#define IDS_LAYER_DEFAULT_NAME 33194
#define IDS_LAYER_PROPERTIES_PREVENT 33048
// A routed connector refuses to become two-dimensional: the text and caption.
#define IDS_CONNECTOR_NOT_2D 33049
#define IDS_FORMAT_BEHAVIOUR 33050
// An embedded object whose stored data could not be read refuses its verbs.
#define IDS_OBJECT_DATA_DAMAGED 33051

// The shapes' handle glyphs (16 x 16 cells: the mask in column 0, the glyph
// in five colours beside it), drawn by tools/pictures/handle_pictures.
#define IDB_HANDLES 136

// The map nodes' marks, drawn by tools/pictures/mark_pictures: the note mark
// (10 x 10, 16 colours) and the hyperlink marks (20 x 20: masks in columns 0
// to 9, pictures in 10 to 19; rows 0 to 9 for documents and files, 10 to 19
// for Internet links).
#define IDB_NOTE_MARK 409
#define IDB_LINK_MARKS 478
