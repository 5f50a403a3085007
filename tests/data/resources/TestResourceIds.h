// Ids of the resources compiled into the platform tests from
// test_resources.rc: the script and the tests include this header.
#pragma once

#define IDD_TEST_ALL 21000
#define IDD_TEST_EX 21001
#define IDD_TEST_EMPTY 21002

#define IDC_TEST_STATIC_LEFT 1001
#define IDC_TEST_RTEXT 1002
#define IDC_TEST_CTEXT 1003
#define IDC_TEST_PUSH 1004
#define IDC_TEST_CHECK 1005
#define IDC_TEST_AUTOCHECK 1006
#define IDC_TEST_STATE3 1007
#define IDC_TEST_AUTO3STATE 1008
#define IDC_TEST_RADIO 1009
#define IDC_TEST_AUTORADIO 1010
#define IDC_TEST_GROUP 1011
#define IDC_TEST_EDIT 1012
#define IDC_TEST_COMBO 1013
#define IDC_TEST_LIST 1014
#define IDC_TEST_SCROLL 1015
#define IDC_TEST_ICON 1016
#define IDC_TEST_SLIDER 1017
#define IDC_TEST_PICTURE 1018
#define IDC_TEST_NOTAB 1019
#define IDC_TEST_COMBO2 1020
#define IDC_TEST_EX_CHECK 1101
#define IDC_TEST_EX_EDIT 1102
#define IDC_STATIC (-1)

#define IDB_TEST_8 21100
#define IDB_TEST_24 21101
#define IDB_TEST_4 21102
#define IDI_TEST_THREE 21200
#define IDC_TEST_POINTER 21300
#define IDR_TEST_DATA 21400
#define IDR_TEST_INLINE 21401
#define IDR_TEST_NUMBERED 21402
#define IDR_TEST_MENU 21500

// Ids no module defines.
#define IDB_TEST_MISSING 21199
#define IDD_TEST_MISSING 21099
