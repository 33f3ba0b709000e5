#include "shop/PromotionManager.h"

#include <optional>
#include <utility>

#include "data/backend/CommHttpManager.h"

void PromotionManager::Login(std::function<void(bool answered)> handler) {
    CommHttpManager::GetPromotion<PromotionModel>(
        [handler = std::move(handler)](bool answered, std::optional<PromotionModel>) {
            if (handler) handler(answered);
        });
}

void PromotionManager::BuySuccess(int /*productId*/) {}
