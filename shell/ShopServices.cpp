/*
 * Keeps the installed shop functions in one shared slot that Set fills and Get reads.
 */
#include "shell/ShopServices.h"
#include "framework/core/ServiceSlot.h"

#include <utility>

namespace {

using Slot = ServiceSlot<ShopServices>;

}  // namespace

void ShopServices::Set(ShopServices services) {
    Slot::Set(std::move(services));
}

const ShopServices& ShopServices::Get() {
    return Slot::Get();
}
