// The map view's message map: the window messages, notifications and
// commands the view handles itself.
#include "maps/BranchLevels.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Mouse.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

// The class library's print commands (its own ids).
constexpr UINT kIdFilePrint = 0xE107;
// Runs OnFilePrintDirect. The value has to equal the class library's own id, because the framework
// itself sends this command, for example when the program is started to print a document. Unlike
// the other two print ids it has no update entry in this map.
constexpr UINT kIdFilePrintDirect = 0xE108;
// Has its own command handler but shares OnUpdateFilePrint with kIdFilePrint, so a condition added
// to that update handler changes the state of both printing and preview.
constexpr UINT kIdFilePrintPreview = 0xE109;
// The class library's Undo and Redo.
constexpr UINT kIdEditUndo = 0xE12B;
// Paired with OnEditRedo and OnUpdateEditRedo, separately from Undo, so either of the two can be
// greyed while the other stays available. Like the Undo id, the value is the framework's and must
// not be renumbered with the program's own ids.
constexpr UINT kIdEditRedo = 0xE12C;

// The mind-map commands (the program's ids): the Enter accelerators, Add
// Branch, Branch Wizard and the central theme's Change Image.
constexpr UINT kIdAddBranchKey = 33422;
// Leads to OnAddBranch, which calls AddBranch with FALSE, while the key id above leads to the same
// method with TRUE. ON_COMMAND handlers receive no id, so two ids with two handlers are what tells
// the keyboard from the menu. CanAddBranch sets the state of this id only.
constexpr UINT kIdAddBranch = 1237;
// Its update handler enables the item unconditionally, so it can be chosen whatever is selected.
// Any condition on the map has to be dealt with once OnBranchWizard runs.
constexpr UINT kIdBranchWizard = 1239;
// Enabled by CanChangeImage. The class library also asks the update handler when the command
// message arrives and drops a disabled command, so the check holds for accelerators as well as for
// the visible item.
constexpr UINT kIdChangeImage = 1241;
// Tied to OnExportOutline with no update entry here. The class library by default enables an item
// that has a command handler, so the view sets no condition on it.
constexpr UINT kIdExportOutline = 1252;
// Arrange Map's styles: the submenu's items and the toolbar's commands.
constexpr UINT kIdArrangeRadial = 33387;
// Last id of an inclusive range: 33387 to 33391 makes five commands with one handler. OnArrange
// receives the id and has CMapArrange::StyleOfCommand turn it into a style. A style added to the
// submenu must lie inside these bounds and be known to that function, or the command does nothing.
constexpr UINT kIdArrangeBottom = 33391;
// First id of the toolbar's range. Its commands run the same OnArrange as the submenu's, but their
// updates go to a different handler. The id just below, 33294, is Format Map. The range entry
// comes earlier in the map and the first match wins, so lowering this bound by one would take that
// command over.
constexpr UINT kIdArrangeRadialButton = 33295;
// Last id of the toolbar's range, again five ids, 33295 to 33299. OnUpdateArrangeButton serves
// them: it sets no check mark but exchanges the button's command and image to suit the map's
// current style. The ids that GetButtonCommand returns should therefore stay within this range, or
// the exchanged button would no longer be updated here.
constexpr UINT kIdArrangeBottomButton = 33299;
// Map editing: Detach Branch, Remove Symbols, Turn Into Central Theme,
// Detach Object From Branch, Insert Legend and Refresh Legend.
constexpr UINT kIdDetachBranch = 1261;
// Has its own pair of handlers although the number follows Detach Branch directly. Both commands
// are carried out by CMapDetach, but each asks its own question there, so one can be available
// while the other is greyed.
constexpr UINT kIdRemoveSymbols = 1262;
// Enabled by CanTurnIntoCentralTheme and carried out by the same helper class. The number lies
// close to the Enter accelerators' 33422 and outside both Arrange ranges, so no range entry
// catches it.
constexpr UINT kIdTurnIntoCentralTheme = 33419;
// Reaches CMapAttach::DetachObjectFromBranch through OnDetachObject. The view's DetachObject
// method, which takes a shape and goes through CShapeDeletion, is a different operation that this
// command does not call directly.
constexpr UINT kIdDetachObject = 34798;
// CanInsertLegend decides whether the command is offered, and InsertLegend carries it out. Both
// are asked of a fresh CMapLegend, so the answer is worked out anew at each update.
constexpr UINT kIdInsertLegend = 34800;
// Has a command entry only, so the answer of CanInsertLegend has no bearing on it. A rule for when
// refreshing makes sense belongs in CMapLegend::RefreshLegend, or in a new update handler with its
// own entry.
constexpr UINT kIdRefreshLegend = 34802;
// Leads to OnSortBranches, which picks the sort options before it starts CMapSort. It has no
// update entry. The number sits eleven below the first format map id, 34830, so that range must
// not grow downwards as far as this.
constexpr UINT kIdSortBranches = 34819;
// Format Map.
constexpr UINT kIdFormatMap = 33294;

// The core commands' ids of the program's toolbars and menus: Open
// HyperLink, the palette buttons (Text Color, Text Background, Fill Color,
// Fill & Shadow Styles, Styles Of Arrow, Line Color, Line Width, Styles Of
// Line, Fill Pattern), More Styles, Change Map Style, the
// format maps and Show/Hide Branch Levels.
constexpr UINT kIdOpenHyperlink = 32927;
// Opens the group of nine palette buttons, which share OnPaletteButton and OnUpdateEnable. The
// button is separate from the choice made in its palette: a colour picked there arrives as
// ID_TEXT_COLOR_GRID or ID_TEXT_COLOR_MORE, each with its own handler.
constexpr UINT kIdPaletteTextColor = 1175;
// The choices behind this button have three commands of their own: a colour from the grid, more
// colours, and a transparent background. The button's id only reaches OnPaletteButton.
constexpr UINT kIdPaletteTextBackground = 1249;
// OnPaletteButton is bound with ON_COMMAND and so gets no id as an argument. Code in it that must
// tell Fill Color from the other eight buttons has to find the id in another way, such as from the
// current message.
constexpr UINT kIdPaletteFillColor = 32786;
// The choices are split among handlers: no shadow and the shadow grid have one each, while
// ID_SHADOW_MORE goes to OnFormatDialog, which also serves the line, arrow, fill and pattern
// dialogs.
constexpr UINT kIdPaletteFillShadow = 32854;
// The arrow choices reach OnStylePicker through two ranges, ID_ARROW_NONE to ID_ARROW_9 and
// ID_ARROW_10 to ID_ARROW_12. A further arrow must fall inside one of them or get an entry of its
// own.
constexpr UINT kIdPaletteArrowStyle = 32896;
// First of four consecutive ids, 32899 to 32902. They are still listed one by one, as the other
// palette ids are scattered and the shared handler takes no id. Picking no line colour goes to
// OnStylePicker, whereas the grid and the further colours have their own handlers.
constexpr UINT kIdPaletteLineColor = 32899;
// Width choices go to OnStylePicker. The widths 20, 24 and 28 each have a range entry of a single
// id, because that handler takes the id as an argument, which a plain ON_COMMAND would not supply.
constexpr UINT kIdPaletteLineWidth = 32900;
// The style and width choices share two ranges whose bounds mix both names, from
// ID_LINE_STYLE_NONE to ID_LINE_WIDTH_16 and from ID_LINE_WIDTH_NONE to ID_LINE_STYLE_5.
// Renumbering either family therefore affects the other.
constexpr UINT kIdPaletteLineStyle = 32901;
// Last of the nine palette buttons. A tenth would need both a command entry and an update entry,
// since no range covers the group. The patterns themselves run from ID_PATTERN_NONE to
// ID_PATTERN_7 and go to OnStylePicker.
constexpr UINT kIdPaletteFillPattern = 32902;
// Appears in the map with an update entry only. The view answers for the item's state through
// OnUpdateEnable, while the command itself passes on along the framework's command route.
constexpr UINT kIdMoreStyles = 32976;
// A single command with a handler of its own, OnChangeMapStyle. It stays below 34830 and so is not
// taken for one of the numbered format maps that follow.
constexpr UINT kIdChangeMapStyle = 34806;
// Lower bound of the format map commands. The range handlers receive the full id, so a position in
// the list is the id minus this value: 34830 is position 0 and 34835 is position 5.
constexpr UINT kIdFirstFormatMap = 34830;
// Upper bound, itself included: 34929 - 34830 + 1 leaves room for 100 format maps. The command and
// the update range both use these two constants, so a change here keeps them in step. An id past
// the bound would reach neither handler.
constexpr UINT kIdLastFormatMap = 34929;
// Only its state is handled here, through OnUpdateEnable. The levels to choose from are separate
// commands, from branch_levels::kAllCommand to branch_levels::kLastCommand, whose bounds come from
// maps/BranchLevels.h and which have a command range and an update range of their own.
constexpr UINT kIdShowHideBranchLevels = 35145;

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CVelmoraView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_NOTIFY(NM_RETURN, IDC_BAR_BOX_1, OnBarReturn)
    ON_NOTIFY(NM_RETURN, IDC_BAR_BOX_2, OnBarReturn)
    ON_NOTIFY(NM_RETURN, IDC_BAR_BOX_3, OnBarReturn)
    ON_NOTIFY(NM_RETURN, IDC_BAR_BOX_4, OnBarReturn)
    ON_NOTIFY(NM_RETURN, CVelmoraView::kEditorId, OnEditorReturn)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MBUTTONDOWN()
    ON_COMMAND(kIdFilePrint, OnFilePrint)
    ON_COMMAND(kIdFilePrintDirect, OnFilePrintDirect)
    ON_COMMAND(kIdFilePrintPreview, OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(kIdFilePrint, OnUpdateFilePrint)
    ON_UPDATE_COMMAND_UI(kIdFilePrintPreview, OnUpdateFilePrint)
    ON_COMMAND(kIdEditUndo, OnEditUndo)
    ON_UPDATE_COMMAND_UI(kIdEditUndo, OnUpdateEditUndo)
    ON_COMMAND(kIdEditRedo, OnEditRedo)
    ON_UPDATE_COMMAND_UI(kIdEditRedo, OnUpdateEditRedo)
    ON_COMMAND(kIdAddBranchKey, OnAddBranchKey)
    ON_COMMAND(kIdAddBranch, OnAddBranch)
    ON_COMMAND(kIdExportOutline, OnExportOutline)
    ON_UPDATE_COMMAND_UI(kIdAddBranch, OnUpdateAddBranch)
    ON_COMMAND_RANGE(kIdArrangeRadial, kIdArrangeBottom, OnArrange)
    ON_COMMAND_RANGE(kIdArrangeRadialButton, kIdArrangeBottomButton, OnArrange)
    ON_COMMAND(kIdSortBranches, OnSortBranches)
    ON_UPDATE_COMMAND_UI_RANGE(kIdArrangeRadial, kIdArrangeBottom, OnUpdateArrange)
    ON_UPDATE_COMMAND_UI_RANGE(kIdArrangeRadialButton, kIdArrangeBottomButton, OnUpdateArrangeButton)
    ON_COMMAND(kIdBranchWizard, OnBranchWizard)
    ON_UPDATE_COMMAND_UI(kIdBranchWizard, OnUpdateBranchWizard)
    ON_UPDATE_COMMAND_UI(kIdChangeImage, OnUpdateChangeImage)
    ON_COMMAND(kIdChangeImage, OnChangeImage)
    ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateZoomOut)
    ON_COMMAND(ID_ZOOM_400, OnZoom400)
    ON_COMMAND(ID_ZOOM_200, OnZoom200)
    ON_COMMAND(ID_ZOOM_150, OnZoom150)
    ON_COMMAND(ID_ZOOM_125, OnZoom125)
    ON_COMMAND(ID_ZOOM_100, OnZoom100)
    ON_COMMAND(ID_ZOOM_75, OnZoom75)
    ON_COMMAND(ID_ZOOM_50, OnZoom50)
    ON_COMMAND(ID_ZOOM_ACTUAL_SIZE, OnZoomActualSize)
    ON_COMMAND(ID_ZOOM_PAGE_WIDTH, OnZoomPageWidth)
    ON_COMMAND(ID_ZOOM_WHOLE_PAGE, OnZoomWholePage)
    ON_COMMAND(ID_ZOOM_WHOLE_MAP, OnZoomWholeMap)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_400, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_200, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_150, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_125, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_100, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_75, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_50, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_ACTUAL_SIZE, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_PAGE_WIDTH, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_WHOLE_PAGE, OnUpdateZoomPreset)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_WHOLE_MAP, OnUpdateZoomPreset)
    ON_COMMAND(ID_ZOOM_LAST, OnZoomLast)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_LAST, OnUpdateZoomLast)
    ON_COMMAND(ID_ZOOM_CUSTOM, OnZoomCustom)
    ON_COMMAND(ID_ZOOM_BOX, OnZoomBox)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_BOX, OnUpdateZoomBox)
    ON_CBN_DROPDOWN(CVelmoraView::kZoomComboId, OnZoomComboDropDown)
    ON_CBN_CLOSEUP(CVelmoraView::kZoomComboId, OnZoomComboCloseUp)
    ON_CBN_KILLFOCUS(CVelmoraView::kZoomComboId, OnZoomComboKillFocus)
    ON_COMMAND(kIdDetachBranch, OnDetachBranch)
    ON_UPDATE_COMMAND_UI(kIdDetachBranch, OnUpdateDetachBranch)
    ON_COMMAND(kIdRemoveSymbols, OnRemoveSymbols)
    ON_UPDATE_COMMAND_UI(kIdRemoveSymbols, OnUpdateRemoveSymbols)
    ON_COMMAND(kIdTurnIntoCentralTheme, OnTurnIntoCentralTheme)
    ON_UPDATE_COMMAND_UI(kIdTurnIntoCentralTheme, OnUpdateTurnIntoCentralTheme)
    ON_COMMAND(kIdDetachObject, OnDetachObject)
    ON_UPDATE_COMMAND_UI(kIdDetachObject, OnUpdateDetachObject)
    ON_COMMAND(kIdInsertLegend, OnInsertLegend)
    ON_UPDATE_COMMAND_UI(kIdInsertLegend, OnUpdateInsertLegend)
    ON_COMMAND(kIdRefreshLegend, OnRefreshLegend)
    ON_COMMAND_RANGE(ID_FORM_SUB_CURVED, ID_FORM_SUB_ARROW, OnBranchForm)
    ON_COMMAND(kIdFormatMap, OnFormatMap)
    ON_COMMAND(ID_SEARCH_INTERNET, OnSearchInternet)
    ON_COMMAND(ID_REMOVE_HYPERLINK, OnRemoveHyperlink)
    // The view's core commands.
    ON_COMMAND(ID_EDIT_HYPERLINK, OnEditHyperlink)
    ON_UPDATE_COMMAND_UI(ID_EDIT_HYPERLINK, OnUpdateEditHyperlink)
    ON_COMMAND(kIdOpenHyperlink, OnOpenHyperlink)
    ON_UPDATE_COMMAND_UI(kIdOpenHyperlink, OnUpdateOpenHyperlink)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_HYPERLINK, OnUpdateRemoveHyperlink)
    ON_UPDATE_COMMAND_UI(ID_SEARCH_INTERNET, OnUpdateEnable)
    ON_COMMAND(kIdPaletteTextColor, OnPaletteButton)
    ON_COMMAND(kIdPaletteTextBackground, OnPaletteButton)
    ON_COMMAND(kIdPaletteFillColor, OnPaletteButton)
    ON_COMMAND(kIdPaletteFillShadow, OnPaletteButton)
    ON_COMMAND(kIdPaletteArrowStyle, OnPaletteButton)
    ON_COMMAND(kIdPaletteLineColor, OnPaletteButton)
    ON_COMMAND(kIdPaletteLineWidth, OnPaletteButton)
    ON_COMMAND(kIdPaletteLineStyle, OnPaletteButton)
    ON_COMMAND(kIdPaletteFillPattern, OnPaletteButton)
    ON_UPDATE_COMMAND_UI(kIdPaletteTextColor, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteTextBackground, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteFillColor, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteFillShadow, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteArrowStyle, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteLineColor, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteLineWidth, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteLineStyle, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdPaletteFillPattern, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(ID_LINE_PROPERTIES, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(ID_FILL_PROPERTIES, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kIdMoreStyles, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(ID_DRAW_PAGE_BREAKS, OnUpdateDrawPageBreaks)
    ON_COMMAND(ID_CANCEL_IN_PLACE, OnCancelInPlace)
    ON_COMMAND(ID_COPY_OBJECT, OnCopyObject)
    ON_COMMAND(kIdChangeMapStyle, OnChangeMapStyle)
    ON_COMMAND_RANGE(kIdFirstFormatMap, kIdLastFormatMap, OnFormatMapRange)
    ON_UPDATE_COMMAND_UI_RANGE(kIdFirstFormatMap, kIdLastFormatMap, OnUpdateFormatMapRange)
    ON_COMMAND_RANGE(branch_levels::kAllCommand, branch_levels::kLastCommand, OnBranchLevelsRange)
    ON_UPDATE_COMMAND_UI_RANGE(branch_levels::kAllCommand, branch_levels::kLastCommand, OnUpdateBranchLevelsRange)
    ON_UPDATE_COMMAND_UI(kIdShowHideBranchLevels, OnUpdateEnable)
    // Tools, Snap and Glue, Select All, Delete and Backspace.
    ON_COMMAND_RANGE(ID_TOOL_SELECT, ID_TOOL_SELECT, OnDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_LINE, ID_TOOL_ROTATE, OnDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_SECTOR, ID_TOOL_ELLIPSE, OnDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_CONNECTOR, ID_TOOL_CONNECTION_POINT, OnDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_HAND, ID_TOOL_HAND, OnDrawingTool)
    ON_COMMAND_RANGE(ID_INSERT_VERTEX, ID_INSERT_VERTEX, OnDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_DIRECT_CONNECTOR, ID_TOOL_DIRECT_CONNECTOR, OnDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SELECT, ID_TOOL_SELECT, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_LINE, ID_TOOL_ROTATE, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SECTOR, ID_TOOL_ELLIPSE, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_CONNECTOR, ID_TOOL_CONNECTION_POINT, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_HAND, ID_TOOL_HAND, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INSERT_VERTEX, ID_INSERT_VERTEX, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_DIRECT_CONNECTOR, ID_TOOL_DIRECT_CONNECTOR, OnUpdateDrawingTool)
    ON_COMMAND(ID_SNAP_TOGGLE, OnSnapToggle)
    ON_UPDATE_COMMAND_UI(ID_SNAP_TOGGLE, OnUpdateSnapToggle)
    ON_COMMAND(ID_GLUE_TOGGLE, OnGlueToggle)
    ON_UPDATE_COMMAND_UI(ID_GLUE_TOGGLE, OnUpdateGlueToggle)
    ON_COMMAND(ID_SHOW_GRID_LINES, OnShowGridLines)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditDelete)
    ON_COMMAND(ID_EDIT_BACKSPACE, OnEditBackspace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_BACKSPACE, OnUpdateEditDelete)
    ON_COMMAND(ID_EDIT_CTRL_DELETE, OnEditCtrlDelete)
    ON_COMMAND(ID_EDIT_CTRL_BACKSPACE, OnEditCtrlBackspace)

    // Drawing order, flips, quarter turns, centring and the scroll keys.
    ON_COMMAND(ID_SEND_TO_BACK, OnSendToBack)
    ON_COMMAND(ID_BRING_TO_FRONT, OnBringToFront)
    ON_COMMAND(ID_SEND_STEP_BACK, OnSendStepBack)
    ON_COMMAND(ID_BRING_STEP_FRONT, OnBringStepFront)
    ON_UPDATE_COMMAND_UI(ID_SEND_TO_BACK, OnUpdateDrawingOrder)
    ON_UPDATE_COMMAND_UI(ID_BRING_TO_FRONT, OnUpdateDrawingOrder)
    ON_UPDATE_COMMAND_UI(ID_SEND_STEP_BACK, OnUpdateDrawingOrder)
    ON_UPDATE_COMMAND_UI(ID_BRING_STEP_FRONT, OnUpdateDrawingOrder)
    ON_COMMAND(ID_FLIP_HORIZONTAL, OnFlipHorizontal)
    ON_COMMAND(ID_FLIP_VERTICAL, OnFlipVertical)
    ON_UPDATE_COMMAND_UI(ID_FLIP_HORIZONTAL, OnUpdateFlip)
    ON_UPDATE_COMMAND_UI(ID_FLIP_VERTICAL, OnUpdateFlip)
    ON_COMMAND(ID_ROTATE_LEFT, OnRotateLeft)
    ON_COMMAND(ID_ROTATE_RIGHT, OnRotateRight)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_LEFT, OnUpdateRotate)
    ON_UPDATE_COMMAND_UI(ID_ROTATE_RIGHT, OnUpdateRotate)
    ON_COMMAND(ID_CENTRE_PAGE, OnCentrePage)
    ON_COMMAND(ID_CENTRE_PAGE_HORIZONTALLY, OnCentrePageHorizontally)
    ON_COMMAND(ID_CENTRE_PAGE_VERTICALLY, OnCentrePageVertically)
    ON_UPDATE_COMMAND_UI(ID_CENTRE_PAGE, OnUpdateCentrePage)
    ON_UPDATE_COMMAND_UI(ID_CENTRE_PAGE_HORIZONTALLY, OnUpdateCentrePage)
    ON_UPDATE_COMMAND_UI(ID_CENTRE_PAGE_VERTICALLY, OnUpdateCentrePage)
    ON_COMMAND(ID_SCROLL_HOME, OnScrollHome)
    ON_COMMAND(ID_SCROLL_END, OnScrollEnd)
    ON_COMMAND(ID_SCROLL_PAGE_UP, OnPageUp)
    ON_COMMAND(ID_SCROLL_PAGE_DOWN, OnPageDown)

    // Group and Ungroup.
    ON_COMMAND(ID_GROUP, OnGroup)
    ON_COMMAND(ID_UNGROUP, OnUngroup)
    ON_COMMAND(ID_GROUP_ITEMS, OnGroupItems)
    ON_COMMAND(ID_UNGROUP_ITEMS, OnUngroupItems)
    ON_UPDATE_COMMAND_UI(ID_GROUP, OnUpdateGroup)
    ON_UPDATE_COMMAND_UI(ID_GROUP_ITEMS, OnUpdateGroup)
    ON_UPDATE_COMMAND_UI(ID_UNGROUP, OnUpdateUngroup)
    ON_UPDATE_COMMAND_UI(ID_UNGROUP_ITEMS, OnUpdateUngroup)

    // Connecting the selection, the Grid dialog and the action commands.
    ON_COMMAND(ID_CONNECT_FIGURES, OnSmartConnect)
    ON_COMMAND(ID_DIRECT_CONNECT, OnDirectConnect)
    ON_UPDATE_COMMAND_UI(ID_CONNECT_FIGURES, OnUpdateConnect)
    ON_UPDATE_COMMAND_UI(ID_DIRECT_CONNECT, OnUpdateConnect)
    ON_COMMAND(ID_GRID_SETTINGS, OnGridSettings)
    ON_COMMAND_RANGE(ID_ACTION_FIRST, ID_ACTION_LAST, OnAction)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ACTION_FIRST, ID_ACTION_LAST, OnUpdateAction)

    // Keyboard selection and the text-note commands.
    ON_COMMAND(ID_SELECT_NEXT_OBJECT, OnSelectNextObject)
    ON_COMMAND(ID_SELECT_PREVIOUS_OBJECT, OnSelectPreviousObject)
    ON_COMMAND(ID_ARROW_LEFT, OnArrowLeft)
    ON_COMMAND(ID_ARROW_UP, OnArrowUp)
    ON_COMMAND(ID_ARROW_RIGHT, OnArrowRight)
    ON_COMMAND(ID_ARROW_DOWN, OnArrowDown)
    ON_COMMAND(ID_ADD_TEXT_NOTE, OnEditTextNote)
    ON_UPDATE_COMMAND_UI(ID_ADD_TEXT_NOTE, OnUpdateEditTextNote)
    ON_COMMAND(ID_VIEW_TEXT_NOTE, OnTextNoteWindow)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_NOTE, OnUpdateTextNoteWindow)
    ON_COMMAND(ID_DELETE_TEXT_NOTE, OnDeleteTextNote)
    ON_UPDATE_COMMAND_UI(ID_DELETE_TEXT_NOTE, OnUpdateDeleteTextNote)

    // Line, arrow, fill, colour and shadow styles, Page Breaks, the Line and Fill & Shadow dialogs.
    // (STYLE)
    ON_COMMAND_RANGE(ID_LINE_STYLE_NONE, ID_LINE_WIDTH_16, OnStylePicker)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_NONE, ID_LINE_STYLE_5, OnStylePicker)
    ON_COMMAND_RANGE(ID_ARROW_NONE, ID_ARROW_9, OnStylePicker)
    ON_COMMAND_RANGE(ID_PATTERN_NONE, ID_PATTERN_7, OnStylePicker)
    ON_COMMAND_RANGE(ID_ARROW_10, ID_ARROW_12, OnStylePicker)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_20, ID_LINE_WIDTH_20, OnStylePicker)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_24, ID_LINE_WIDTH_24, OnStylePicker)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_28, ID_LINE_WIDTH_28, OnStylePicker)
    ON_COMMAND_RANGE(ID_LINE_COLOR_NONE, ID_LINE_COLOR_NONE, OnStylePicker)
    ON_COMMAND_RANGE(ID_FILL_COLOR_NONE, ID_FILL_COLOR_NONE, OnStylePicker)
    ON_COMMAND(ID_LINE_COLOR_MORE, OnMoreLineColors)
    ON_COMMAND(ID_LINE_COLOR_GRID, OnSelectLineColor)
    ON_COMMAND(ID_FILL_COLOR_MORE, OnMoreFillColors)
    ON_COMMAND(ID_FILL_COLOR_GRID, OnSelectFillColor)
    ON_COMMAND(ID_SHADOW_NONE, OnNoShadow)
    ON_COMMAND(ID_SHADOW_GRID, OnSelectShadowColor)
    ON_COMMAND(ID_DRAW_PAGE_BREAKS, OnPageBreaks)
    ON_COMMAND_RANGE(ID_LINE_PROPERTIES, ID_LINE_PROPERTIES, OnFormatDialog)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_MORE, ID_LINE_WIDTH_MORE, OnFormatDialog)
    ON_COMMAND_RANGE(ID_LINE_STYLE_MORE, ID_LINE_STYLE_MORE, OnFormatDialog)
    ON_COMMAND_RANGE(ID_ARROW_MORE, ID_ARROW_MORE, OnFormatDialog)
    ON_COMMAND_RANGE(ID_FILL_PROPERTIES, ID_FILL_PROPERTIES, OnFormatDialog)
    ON_COMMAND_RANGE(ID_PATTERN_MORE, ID_PATTERN_MORE, OnFormatDialog)
    ON_COMMAND_RANGE(ID_SHADOW_MORE, ID_SHADOW_MORE, OnFormatDialog)
    ON_COMMAND(ID_DOCUMENT_PROPERTIES, OnDocumentProperties)

    // The Text format sheet.
    // (TEXT)
    ON_COMMAND(ID_FORMAT_TEXT, OnFormatText)

    // Hyperlink editing and the picture-export preview.
    // (LINK)
    ON_REGISTERED_MESSAGE(s_nImageExportPreview, OnImageExportPreview)

    // Pictures inserted from files.
    // (PICTURE)
    ON_COMMAND(ID_INSERT_PICTURE, OnInsertPicture)
    ON_COMMAND(ID_INSERT_PICTURE_ANY, OnInsertPictureAnyFormat)
    ON_COMMAND(ID_INSERT_METAFILE, OnInsertMetafile)
    ON_UPDATE_COMMAND_UI(ID_INSERT_PICTURE, OnUpdateInsertObject)
    ON_UPDATE_COMMAND_UI(ID_INSERT_PICTURE_ANY, OnUpdateInsertObject)
    ON_UPDATE_COMMAND_UI(ID_INSERT_NEW_OBJECT, OnUpdateInsertObject)

    // Convert to metafile.
    // (CONVERT)
    ON_COMMAND(ID_CONVERT_TO_METAFILE, OnConvertToMetafile)

    // Library objects and Copy Library Item.
    // (PLACE)
    ON_COMMAND(ID_GET_OBJECT_FROM_LIBRARY, OnGetObjectFromLibrary)
    ON_COMMAND(ID_COPY_LIBRARY_ITEM, OnCopyLibraryItem)

    // In-place text editing: the editor's size and selection, Edit Text and
    // the two text tools.
    // (EDIT)
    ON_NOTIFY(EN_REQUESTRESIZE, CVelmoraView::kEditorId, OnTextEditRequestResize)
    ON_NOTIFY(EN_SELCHANGE, CVelmoraView::kEditorId, OnTextEditSelChange)
    ON_COMMAND(ID_EDIT_TEXT, OnEditText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TEXT, OnUpdateEditText)
    ON_COMMAND(ID_TOOL_EDIT_TEXT, OnToolEditText)
    ON_UPDATE_COMMAND_UI(ID_TOOL_EDIT_TEXT, OnUpdateToolEditText)
    ON_COMMAND(ID_TOOL_TEXT_BOX, OnToolTextBox)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT_BOX, OnUpdateToolTextBox)

    // The editor's changes.
    // (TRACK)
    ON_NOTIFY(EN_PROTECTED, CVelmoraView::kEditorId, OnTextEditProtected)
    ON_EN_CHANGE(CVelmoraView::kEditorId, OnTextEditChange)

    // The text-format commands and the text-format bar.
    // (FORMAT)
    ON_COMMAND(ID_TEXT_BOLD, OnTextBold)
    ON_COMMAND(ID_TEXT_ITALIC, OnTextItalic)
    ON_COMMAND(ID_TEXT_UNDERLINE, OnTextUnderline)
    ON_COMMAND(ID_TEXT_GROW, OnTextGrow)
    ON_COMMAND(ID_TEXT_SHRINK, OnTextShrink)
    ON_COMMAND(ID_TEXT_ALIGN_LEFT, OnTextAlignLeft)
    ON_COMMAND(ID_TEXT_ALIGN_CENTER, OnTextAlignCenter)
    ON_COMMAND(ID_TEXT_ALIGN_RIGHT, OnTextAlignRight)
    ON_COMMAND(ID_TEXT_ALIGN_TOP, OnTextAlignTop)
    ON_COMMAND(ID_TEXT_ALIGN_MIDDLE, OnTextAlignMiddle)
    ON_COMMAND(ID_TEXT_ALIGN_BOTTOM, OnTextAlignBottom)
    ON_COMMAND(ID_TEXT_COLOR_GRID, OnSelectTextColor)
    ON_COMMAND(ID_TEXT_BACKGROUND_GRID, OnSelectTextBackground)
    ON_COMMAND(ID_TEXT_COLOR_MORE, OnMoreTextColors)
    ON_COMMAND(ID_TEXT_BACKGROUND_MORE, OnMoreTextBkColors)
    ON_COMMAND(ID_TEXT_BACKGROUND_TRANSPARENT, OnTransparentTextBk)
    ON_CONTROL(CBN_SELENDOK, IDC_FONT_NAME_COMBO, OnFontComboSelEndOk)
    ON_CONTROL(CBN_KILLFOCUS, IDC_FONT_NAME_COMBO, OnFontNameChosen)
    ON_CONTROL(CBN_SELENDOK, IDC_FONT_SIZE_COMBO, OnFontComboSelEndOk)
    ON_CONTROL(CBN_KILLFOCUS, IDC_FONT_SIZE_COMBO, OnFontSizeChosen)
    ON_UPDATE_COMMAND_UI(ID_TEXT_BOLD, OnUpdateTextBold)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ITALIC, OnUpdateTextItalic)
    ON_UPDATE_COMMAND_UI(ID_TEXT_UNDERLINE, OnUpdateTextUnderline)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_LEFT, OnUpdateTextAlignLeft)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_CENTER, OnUpdateTextAlignCenter)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_RIGHT, OnUpdateTextAlignRight)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_TOP, OnUpdateTextAlignTop)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_MIDDLE, OnUpdateTextAlignMiddle)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ALIGN_BOTTOM, OnUpdateTextAlignBottom)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_TEXT, OnUpdateFormatText)

    // (CLIP)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_CONTEXT_PASTE, OnContextPaste)
    ON_COMMAND(ID_EDIT_PASTE_IN_PLACE, OnEditPasteInPlace)
    ON_COMMAND(ID_EDIT_DUPLICATE, OnEditDuplicate)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_IN_PLACE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DUPLICATE, OnUpdateEditDuplicate)
    // (CLIP end)
    // (DROP)
    // (DROP end)
    // (SOURCE)
    ON_COMMAND(ID_CANCEL_OPERATION, OnCancelOperation)
    // (SOURCE end)
    // (OLEDLG)
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL, OnEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, OnUpdateEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_COPY_OBJECT, OnUpdateCopyObject)
    ON_COMMAND(ID_INSERT_NEW_OBJECT, OnInsertObject)
    // (OLEDLG end)

END_MESSAGE_MAP()
// clang-format on
