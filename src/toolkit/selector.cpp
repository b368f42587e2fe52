/*
 * Keeps the list shut by opening it only while enabled.
 */
#include "selector.h"

namespace tilvex {

void Selector::showPopup()
{
    if (isEnabled())
        QComboBox::showPopup();
}

} // namespace tilvex
