// The view fixture with a map view of 800 x 600 showing page 0 and the
// built-in libraries of the mind-map tools written into a temporary folder
// and loaded, as the program loads them at start; Command sends a menu
// command to the view and runs what it queued.
#pragma once

#include "tests/view/ViewFixture.h"

namespace viewtest {

class ViewLibraryFixture : public ViewFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void Command(UINT nID);

private:
    bool m_bLibraries = false;
};

}  // namespace viewtest
