// Resource ids of the platform's own module (resources/platform.rc), the
// texts the platform layer shows by itself. Read by both the resource
// compiler and the C++ code, so it holds #defines only. The ids stay above
// the program's, the dialog library's, the engine's and the class library's
// standard prompts.
#pragma once

#define IDS_CONFIRM_OPEN_PROGRAM 65296
#define IDS_CONFIRM_OPEN_ADDRESS 65297
