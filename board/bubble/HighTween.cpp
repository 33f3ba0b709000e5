/*
 * Keeps a highlight pulsing by chaining tweens: each finished leg starts the next with its ends
 * swapped, until disabling kills the current one.
 */
#include "board/bubble/HighTween.h"

#include "board/GameSetting.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

void HighTween::Awake() {
    renderer_ = GetComponent<platform::SpriteRenderer>();
}

void HighTween::OnEnable() {
    // The flag is read only here, so setting it while enabled starts nothing until the next
    // enabling.
    if (isShowTween) PingPong(renderer_, 0, 1);
}

void HighTween::OnDisable() {
    tween_.Kill();
}

void HighTween::PingPong(platform::SpriteRenderer* image, float from, float to) {
    if (!image) return;
    tween_ = platform::Tween::To<float>(
                 *this, [image] { return image->color().a; },
                 [image](float alpha) {
                     // Writes white with the new alpha, so a tint set on the renderer is lost.
                     image->SetColor({1, 1, 1, alpha});
                 },
                 to, GameSetting::Ins().HighFlashingTime)
                 .BindTo(*image)
                 .OnComplete([this, image, from, to] { PingPong(image, to, from); });
}
