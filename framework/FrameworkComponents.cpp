#include "framework/FrameworkComponents.h"

#include "framework/ButtonEx.h"
#include "platform/data/ComponentRegistry.h"

void RegisterFrameworkComponents() {
    platform::RegisterComponent<ButtonEx>();
}
