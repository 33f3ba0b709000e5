#include "shell/ShopServices.h"

#include <utility>

namespace {

ShopServices& Installed() {
    static ShopServices services;
    return services;
}

}  // namespace

void ShopServices::Set(ShopServices services) {
    Installed() = std::move(services);
}

const ShopServices& ShopServices::Get() {
    return Installed();
}
