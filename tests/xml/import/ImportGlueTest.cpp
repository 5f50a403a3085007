// Glue read from an exchange file: every end the file names comes back
// glued where the file put it.
#include <gtest/gtest.h>

#include <string>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Paint.h"
#include "tests/xml/import/ImportChecks.h"
#include "tests/xml/import/ImportFixture.h"

namespace xmlimport {
namespace {

using ImportGlue = ImportTest;

// A group 5 holding a line 6 that runs from box 1's connection point to the
// group's own connection point, as a branch line runs in its branch.
const char* const kLineInItsGroup = R"(
                <Shape ID='5' SubID='5' Type='Group'>
                    <Connections>
                        <Connection IX='1'>
                            <X>0</X>
                            <Y>10</Y>
                        </Connection>
                    </Connections>
                    <Transform>
                        <Width>20</Width>
                        <Height>20</Height>
                        <GPinX>310</GPinX>
                        <GPinY>210</GPinY>
                        <LocPinX>10</LocPinX>
                        <LocPinY>10</LocPinY>
                    </Transform>
                    <Services>
                    </Services>
                    <Shapes>
                        <Shape ID='6' SubID='1' Type='Shape'>
                            <ConnectInfo>
                                <ConnectBegin>1</ConnectBegin>
                                <ConnectEnd>5</ConnectEnd>
                                <ConnectTypeBegin>0</ConnectTypeBegin>
                                <ConnectTypeEnd>0</ConnectTypeEnd>
                            </ConnectInfo>
                            <EndPoints>
                                <BeginX>-200</BeginX>
                                <BeginY>-175</BeginY>
                                <EndX>0</EndX>
                                <EndY>10</EndY>
                            </EndPoints>
                        </Shape>
                    </Shapes>
                </Shape>)";

TEST_F(ImportGlue, ALineGluedToItsOwnGroupStaysGlued)
{
    CVelmoraDoc* pDoc = ImportText(Edit(SmallFile(), {{"<!--more-->", kLineInItsGroup}}));
    ASSERT_NE(pDoc, nullptr);
    ExpectWhole(*pDoc);
    CPaint* pLine = FindShape(*pDoc, 0, 6);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetConnectBegin(), FindShape(*pDoc, 0, 1));
    EXPECT_EQ(pLine->GetConnectEnd(), FindShape(*pDoc, 0, 5));
    EXPECT_EQ(pLine->GetConnectEnd(), pLine->GetParent());
    pDoc->OnCloseDocument();
}

}  // namespace
}  // namespace xmlimport
