// The task map's task list: the file the user picked (remembered in the
// settings), else the desktop calendar's list.
#pragma once

#include "platform/base/String.h"

CString GetTaskListPath();
// Whether the task list is a file that can be read (the start-up probe).
bool ProbeTaskListFile();
