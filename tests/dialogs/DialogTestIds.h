// Resource ids of the dialog library's test script (DialogTests.rc): a
// dialog with one control of each kind the control wrapper binds, one of
// labels and buttons only with a Help button, and an empty one that tests
// create their own controls in. Clear of the library's, the
// engine's and the platform's ids.
#pragma once

#define IDD_PEL_TEST_CONTROLS 22000
#define IDD_PEL_TEST_HELP 22001
#define IDD_PEL_TEST_HOST 22002

#define IDC_PEL_TEST_EDIT 2001
#define IDC_PEL_TEST_LABEL 2002
#define IDC_PEL_TEST_CHECK 2003
#define IDC_PEL_TEST_RADIO 2004
#define IDC_PEL_TEST_COMBO 2005
#define IDC_PEL_TEST_COLOR 2006
#define IDC_PEL_TEST_LIST 2007
#define IDC_PEL_TEST_MULTI 2008
#define IDC_PEL_TEST_MISSING 2099
#define IDC_PEL_TEST_NOTE 2010
#define IDC_PEL_TEST_RADIO2 2011
#define IDC_PEL_TEST_SLIDER 2012
#define IDC_PEL_TEST_HOSTED 2013
