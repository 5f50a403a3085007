// Resource ids of the platform's own module (resources/platform.rc), the
// texts the platform layer shows by itself. Read by both the resource
// compiler and the C++ code, so it holds #defines only. The platform's own
// ids stay above the program's, the dialog library's and the engine's; the
// class library's prompts take the range 61440..61951 (0xF000..0xF1FF) and
// its standard strings start at 57344 (0xE000).
#pragma once

#define IDS_CONFIRM_OPEN_PROGRAM 65296
#define IDS_CONFIRM_OPEN_ADDRESS 65297
// The message box's buttons and its caption when the program gives none.
#define IDS_MSGBOX_OK 65300
#define IDS_MSGBOX_CANCEL 65301
#define IDS_MSGBOX_ABORT 65302
#define IDS_MSGBOX_RETRY 65303
#define IDS_MSGBOX_IGNORE 65304
#define IDS_MSGBOX_YES 65305
#define IDS_MSGBOX_NO 65306
#define IDS_MSGBOX_ERROR 65307

// The class library's own texts.
#define AFX_IDP_INTERNAL_FAILURE 61704
// What a dialog field takes, when the user's text does not fit it.
#define AFX_IDP_PARSE_INT 61712
#define AFX_IDP_PARSE_REAL 61713
#define AFX_IDP_PARSE_INT_RANGE 61714
#define AFX_IDP_PARSE_REAL_RANGE 61715
#define AFX_IDP_PARSE_STRING_SIZE 61716
#define AFX_IDP_PARSE_UINT 61719

// Read by the class library from the program's module: the application's
// name, when the program does not give one.
#define AFX_IDS_APP_TITLE 57344
