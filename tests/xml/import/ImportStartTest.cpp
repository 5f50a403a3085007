// The import's entry: a file that is no exchange file builds nothing.
#include <gtest/gtest.h>

#include "tests/xml/import/ImportFixture.h"

namespace {

using ImportStartTest = xmlimport::ImportTest;

TEST_F(ImportStartTest, AFileWithoutTheExchangeRootBuildsNoDocument)
{
    EXPECT_EQ(ImportText("<?xml version='1.0'?><Other/>"), nullptr);
    EXPECT_FALSE(m_bImported);
}

}  // namespace
