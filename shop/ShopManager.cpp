#include "shop/ShopManager.h"

void ShopManager::Init() {}
