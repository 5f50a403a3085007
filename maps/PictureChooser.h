// CPictureChooser: the central-theme picture chooser that the Central Theme
// dialog and the map assistant's first page both carry: the topical sets
// (numbered libraries in the MindData folder, then the user's own), the icon
// grid of the current set, adding and removing sets, a picture read from a
// file, and the preview of the chosen picture, the candidate. The host
// window owns one, routes its controls' messages to it and takes the
// candidate when the user confirms.
#pragma once

#include "platform/base/WinTypes.h"

class CDataExchange;
class CPaint;
class CVelmoraDoc;
class CWnd;

class CPictureChooser {
public:
    // bPng: the host offers PNG files too (the Central Theme dialog).
    CPictureChooser(CWnd& host, CVelmoraDoc* pDoc, BOOL bPng);
    // Deletes the candidate unless taken, the preview and the sets, then
    // saves the custom sets' paths.
    ~CPictureChooser();

    CPictureChooser(const CPictureChooser&) = delete;
    CPictureChooser& operator=(const CPictureChooser&) = delete;

    // The host's DoDataExchange and OnInitDialog call these.
    void DoDataExchange(CDataExchange* pDX);
    void OnInitDialog();

    // The controls' handlers: 1279 selection change, 1230 click, 1018,
    // 1019, 1017.
    void OnSelchangeTopicalSet();
    void OnPickImage();
    void OnAddTopicalSet();
    void OnRemoveTopicalSet();
    void OnBrowseImage();

    // The chosen picture or master copy, null for none; TakeCandidate hands
    // it over to the caller.
    CPaint* GetCandidate() const;
    CPaint* TakeCandidate();

private:
    CWnd& m_host;
    CVelmoraDoc* m_pDoc;
    BOOL m_bPng;
    CPaint* m_pCandidate = nullptr;
};
