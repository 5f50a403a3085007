// CException::ReportError: the class library's error box for an exception
// shows the exception's own text, else the string asked for (the internal
// failure text by default), in the box type asked for, and answers as the box
// was answered.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

TEST(ExceptionReport, ShowsTheExceptionsTextElseTheStringAskedFor)
{
    const CFileException fileError(CFileException::fileNotFound, 2, "notes.txt");
    const CNotSupportedException noText;
    struct Row {
        const char* id;
        const CException* pException;
        UINT nType;
        UINT nMessageID;
        CString text;
        int nAnswer;
    };
    const Row rows[] = {
        {"file error, defaults", &fileError, 0, 0, fileError.GetErrorMessage(), IDOK},
        {"file error, own text before the string", &fileError, MB_OKCANCEL | MB_ICONEXCLAMATION,
         AFX_IDP_PARSE_INT, fileError.GetErrorMessage(), IDCANCEL},
        {"no text: the internal failure", &noText, 0, 0,
         "The operation could not be completed because of an unexpected error.", IDOK},
        {"no text: the string asked for", &noText, MB_ICONSTOP, AFX_IDP_PARSE_INT, "Type a whole number.",
         IDOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<std::pair<CString, UINT>> boxes;
        platform::CTestDriver driver;
        driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
            boxes.emplace_back(text, type);
            return row.nAnswer;
        });
        EXPECT_EQ(row.pException->ReportError(row.nType, row.nMessageID), row.nAnswer);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, row.text);
        EXPECT_EQ(boxes[0].second, row.nType);
    }
}

}  // namespace
