#include "shop/DialogShop.h"

#include "platform/scene/SceneObject.h"

void DialogShop::OnClick(platform::Transform& target) {
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}
