// CFindReplaceQuery: what the application shell's own windows ask of the
// application object about its find-and-replace dialog. The application
// object connects itself when it starts; while nothing is connected there is
// no such dialog.
#pragma once

class CWnd;

class CFindReplaceQuery {
public:
    virtual ~CFindReplaceQuery() = default;

    // The find-and-replace dialog while one exists (shown or not), else null.
    virtual CWnd* GetFindReplaceDialog() const = 0;
};

// Connects the query (null disconnects it); the query is not owned and must
// stay until it is disconnected.
void SetFindReplaceQuery(CFindReplaceQuery* pQuery);
CFindReplaceQuery* GetFindReplaceQuery();
// Whether the find-and-replace dialog exists and is visible.
bool IsFindReplaceDialogVisible();
