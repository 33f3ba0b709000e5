#include "shop/PromotionManager.h"

#include <optional>
#include <utility>

#include "data/backend/CommHttpManager.h"
#include "platform/json/Json.h"

void PromotionManager::Login(std::function<void(bool answered)> handler) {
    CommHttpManager::GetPromotion<platform::Json>(
        [handler = std::move(handler)](bool answered, std::optional<platform::Json>) {
            if (handler) handler(answered);
        });
}
