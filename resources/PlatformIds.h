// Resource ids of the platform's own module (resources/platform.rc), the
// texts the platform layer shows by itself. Read by both the resource
// compiler and the C++ code, so it holds #defines only. The platform's own
// ids stay above the program's, the dialog library's and the engine's; the
// class library's prompts take the range 61440..61951 (0xF000..0xF1FF) and
// its standard strings start at 57344 (0xE000).
#pragma once

#define IDS_CONFIRM_OPEN_PROGRAM 65296
#define IDS_CONFIRM_OPEN_ADDRESS 65297

// The class library's own texts.
#define AFX_IDP_INTERNAL_FAILURE 61704

// Read by the class library from the program's module: the application's
// name, when the program does not give one.
#define AFX_IDS_APP_TITLE 57344
