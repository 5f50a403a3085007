// String ids of the platform tests' resource script (test_strings.rc), kept
// clear of every module of the deliverables.
#pragma once

#define IDS_TEST_PLAIN 60001
#define IDS_TEST_ACCENTED 60002
#define IDS_TEST_CYRILLIC 60003
#define IDS_TEST_SHARED 60004
#define IDS_TEST_EMPTY 60005
#define IDS_TEST_DIGITS 60006
#define IDS_TEST_ESCAPES 60007
#define IDS_TEST_MISSING 60099
// A command's prompt and tooltip, for the frames' prompt tests.
#define IDS_TEST_PROMPT 60020
// The tooltip tests: a tip longer than a tip's 80-character buffer, and a
// string with a prompt but no tip.
#define IDS_TEST_LONGTIP 60030
#define IDS_TEST_PROMPTONLY 60031
// The document template of the class library's document tests.
#define IDR_TEST_NOTE 60010
// The MDI tests' document template (its menu and keys in test_resources.rc)
// and main frame.
#define IDR_TEST_MDINOTE 60011
#define IDR_TEST_MDIFRAME 60012
