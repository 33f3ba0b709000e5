/*
 * Stores the state and switches both groups before listeners hear of it.
 */
#include "framework/ui/CustomToggle.h"

void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    if (OnGroup) OnGroup->SetActive(enable);
    if (OffGroup) OffGroup->SetActive(!enable);
    toggleDelegate.Invoke(enable);
}
