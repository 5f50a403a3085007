// Resource ids of the platform's own module (resources/platform.rc), the
// texts the platform layer shows by itself. Read by both the resource
// compiler and the C++ code, so it holds #defines only. The platform's own
// ids stay above the program's, the dialog library's and the engine's; the
// class library's prompts take the range 61440..61951 (0xF000..0xF1FF) and
// its standard strings start at 57344 (0xE000).
#pragma once

#define IDS_CONFIRM_OPEN_PROGRAM 65296
#define IDS_CONFIRM_OPEN_ADDRESS 65297
#define IDS_CONFIRM_START_PROGRAM 65298
// The message box's buttons and its caption when the program gives none.
#define IDS_MSGBOX_OK 65300
#define IDS_MSGBOX_CANCEL 65301
#define IDS_MSGBOX_ABORT 65302
#define IDS_MSGBOX_RETRY 65303
#define IDS_MSGBOX_IGNORE 65304
#define IDS_MSGBOX_YES 65305
#define IDS_MSGBOX_NO 65306
#define IDS_MSGBOX_ERROR 65307

// The common file dialog: its title, labels and buttons, and what it says
// when it refuses a name or a folder.
#define IDS_FILEDLG_OPEN_TITLE 65400
#define IDS_FILEDLG_SAVE_TITLE 65401
#define IDS_FILEDLG_OPEN 65402
#define IDS_FILEDLG_SAVE 65403
#define IDS_FILEDLG_LOOK_IN 65404
#define IDS_FILEDLG_UP 65405
#define IDS_FILEDLG_NAME 65406
#define IDS_FILEDLG_TYPE 65407
#define IDS_FILEDLG_READ_ONLY 65408
#define IDS_FILEDLG_FILE_NOT_FOUND 65409
#define IDS_FILEDLG_PATH_NOT_FOUND 65410
#define IDS_FILEDLG_REPLACE 65411
#define IDS_FILEDLG_TOO_LONG 65412
#define IDS_FILEDLG_NAME_NOT_HELD 65413
#define IDS_FILEDLG_UNREADABLE 65414
// The colour dialog's template (its controls' ids are in
// platform/user/ColorDialog.h).
#define IDD_COLOR_DIALOG 65330
// The print dialogs' templates (their controls' ids are in
// platform/user/PrintDialog.h) and the print-to-file save dialog's texts.
#define IDD_PRINT_DIALOG 65332
#define IDD_PRINT_SETUP_DIALOG 65333
#define IDS_PRINTDLG_NO_SERVICE 65334  // why only "Print to File" is offered
#define IDS_PRINTDLG_NO_PRINTERS 65335
#define IDS_PRINTDLG_PAGE_RANGE 65336  // a page outside the document's, refused
#define IDS_PRINTDLG_SCALE_RANGE 65337

// The class library's own texts.
#define AFX_IDP_INTERNAL_FAILURE 61704
#define AFX_IDP_COMMAND_FAILURE 61705

// Printing: the job's status dialog (its items: job, printer, port or file,
// page) and its texts, the print-to-file save dialog's texts, the preview
// bar's template, and what the class library says when a job cannot start
// or no printer is installed.
#define AFX_IDD_PRINTDLG 30722
#define AFX_IDC_PRINT_DOCNAME 201
#define AFX_IDC_PRINT_PRINTERNAME 202
#define AFX_IDC_PRINT_PORTNAME 203
#define AFX_IDC_PRINT_PAGENUM 204
#define AFX_IDS_PRINTONPORT 61504
#define AFX_IDS_PRINTPAGENUM 61507
#define AFX_IDS_PRINTTOFILE 61513
#define AFX_IDS_PRINTFILE_TITLE 0xF045
#define AFX_IDS_PRINTFILE_FILTER 0xF046
#define AFX_IDS_PRINTFILE_DEFEXT 0xF047
#define AFX_IDS_PRINTFILE_CAPTION 0xF048
#define AFX_IDD_PREVIEW_TOOLBAR 30723
// The preview bar's commands, and the texts the preview shows in it.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define AFX_IDS_ONEPAGE 61515
#define AFX_IDS_TWOPAGE 61516
#define AFX_IDS_PREVIEWPAGEDESC 61517
// A printer named for a direct print that is not installed.
#define AFX_IDP_PRINTER_NOT_FOUND 61707
#define AFX_IDP_FAILED_TO_START_PRINT 61702
#define AFX_IDP_NO_PRINTER 61706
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
// The prompt a frame's message bar shows when no command is tracked.
#define AFX_IDS_IDLEMESSAGE 57345
// The prompts of the system menu's commands: SC_xxx maps to
// AFX_IDS_SCFIRST + (SC_xxx - 0xF000) / 16; every window of the Window
// menu's list shares one prompt; print preview's Close replaces SC_CLOSE's.
#define AFX_IDS_SCFIRST 61184
#define AFX_IDS_SCCLOSE 61190
#define AFX_IDS_MDICHILD 61215
#define AFX_IDS_PREVIEW_CLOSE 61445

// Documents: the file dialogs' titles, a new document's name, and what the
// class library says when a document cannot be read, written or made.
#define AFX_IDS_OPENFILE 61440
#define AFX_IDS_SAVEFILE 61441
#define AFX_IDS_ALLFILTER 61442
#define AFX_IDS_UNTITLED 61443
#define AFX_IDS_SAVEFILECOPY 61444
#define AFX_IDP_INVALID_FILENAME 61696
#define AFX_IDP_FAILED_TO_OPEN_DOC 61697
#define AFX_IDP_FAILED_TO_SAVE_DOC 61698
#define AFX_IDP_ASK_TO_SAVE 61699
#define AFX_IDP_FAILED_TO_CREATE_DOC 61700
// Sending a file by mail: no mail program could be started, and the mail
// program failed.
#define AFX_IDP_MAIL_NOT_AVAILABLE 61840
#define AFX_IDP_MAIL_NOT_SENT 61842

// The FTP dialog: its template and controls, captions, the status line and
// what it says when a transfer fails (each names the server).
#define IDD_FTP_DIALOG 65331
#define IDC_FTP_SERVER 1001
#define IDC_FTP_USER 1002
#define IDC_FTP_PASSWORD 1003
#define IDC_FTP_FOLDER 1004
#define IDC_FTP_FILES 1005
#define IDC_FTP_PROGRESS 1006
#define IDC_FTP_STATUS 1007
#define IDS_FTP_SEND_CAPTION 65440
#define IDS_FTP_RECEIVE_CAPTION 65441
#define IDS_FTP_CONNECTING 65442
#define IDS_FTP_SENDING 65443
#define IDS_FTP_RECEIVING 65444
#define IDS_FTP_CHOOSE 65445
#define IDS_FTP_EMPTY_FOLDER 65446
#define IDS_FTP_NO_SERVER 65447
#define IDS_FTP_CANCELLING 65448
#define IDS_FTP_ERR_NOT_FOUND 65450
#define IDS_FTP_ERR_REFUSED 65451
#define IDS_FTP_ERR_NO_ANSWER 65452
#define IDS_FTP_ERR_NOT_FTP 65453
#define IDS_FTP_ERR_LOGIN 65454
#define IDS_FTP_ERR_FOLDER 65455
#define IDS_FTP_ERR_REMOTE_FILE 65456
#define IDS_FTP_ERR_CONNECTION_LOST 65457
#define IDS_FTP_ERR_LOCAL_WRITE 65458
#define IDS_FTP_ERR_LOCAL_READ 65459
#define IDS_FTP_ERR_BAD_NAME 65460
#define IDS_FTP_ERR_OTHER 65461

// The recent-file list and the command line: a chosen entry whose file is
// gone, an argument the ANSI code page cannot hold.
#define IDS_RECENT_FILE_MISSING 65425
#define IDS_ARGUMENT_NAME_NOT_HELD 65426

// Serving objects in the process: an object whose data cannot be read, a
// class no longer served, a copy the desktop could not be given, and the
// titles of an object opened in a window.
#define IDS_EMBEDDING_UNREADABLE 65470
#define IDS_EMBEDDING_NOT_SERVED 65471
#define IDS_EMBEDDING_COPY_FAILED 65472
#define IDS_EMBEDDING_TITLE 65473

// Paste Special and Insert Object: their templates (their controls' ids are
// in platform/ole/OlePasteSpecialDialog.h and OleInsertDialog.h), the
// standard entries ("name\nresult"), where the data comes from, the note
// of an object shown as an icon, and what Insert Object says of its choice.
#define IDD_PASTE_SPECIAL 65338
#define IDD_INSERT_OBJECT 65339
#define IDS_PS_EMBEDDED 65490
#define IDS_PS_PACKAGE 65491
#define IDS_PS_ENHMETAFILE 65492
#define IDS_PS_METAFILE 65493
#define IDS_PS_DIB 65494
#define IDS_PS_BITMAP 65495
#define IDS_PS_SOURCE_CLIPBOARD 65496
#define IDS_PS_AS_ICON 65497
#define IDS_IO_NEW_RESULT 65498  // %s: the class's name
#define IDS_IO_FILE_RESULT 65499
#define IDS_IO_NO_FILE 65500
// The class library's entry for plain text, which callers add themselves.
#define AFX_IDS_PASTE_TEXT 0xF097

// The registry store: a file that is not a store (%1 the file, %2 where it
// was put aside).
#define IDS_REGISTRY_UNREADABLE 65480
