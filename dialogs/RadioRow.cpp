// Radio button rows as one value.
#include "dialogs/RadioRow.h"

#include "dialogs/Control.h"
#include "platform/user/ControlCodes.h"

// Ties a row of radio buttons to one number by counting places in the order the caller lists them,
// so both functions need the same order.
void SelectRadio(std::initializer_list<CControl*> buttons, int nValue)
{
    int nPlace = 0;
    for (CControl* pButton : buttons)
        pButton->SetValue(nPlace++ == nValue ? BST_CHECKED : BST_UNCHECKED);
}

int SelectedRadio(std::initializer_list<CControl*> buttons)
{
    int nPlace = 0;
    for (const CControl* pButton : buttons) {
        if (pButton->GetValue() == BST_CHECKED)
            return nPlace;
        ++nPlace;
    }
    return -1;
}
