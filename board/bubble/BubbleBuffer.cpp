/*
 * States wait here between SetBuffer and Excute, which both look up the bubble's animation object
 * afresh instead of storing it. Excute takes the state out of the list and hands it to that object
 * to play.
 */
#include "board/bubble/BubbleBuffer.h"

#include <algorithm>

#include "board/bubble/Bubble.h"
#include "board/kinds/BubbleAnimationComponent.h"

BubbleAnimationComponent* BubbleBuffer::animation() const {
    return bubble ? bubble->animationCom.get() : nullptr;
}

void BubbleBuffer::SetBuffer(BubbleBufferState state) {
    if (!animation() || IsContainBuffer(state)) return;
    buffers.emplace_back(state);
}

bool BubbleBuffer::IsContainBuffer(BubbleBufferState state) const {
    return std::ranges::any_of(buffers, [state](const Buffer& b) { return b.bufferState == state; });
}

void BubbleBuffer::Excute(BubbleBufferState state, const std::vector<std::any>& param) {
    BubbleAnimationComponent* animationObject = animation();
    // A state queued earlier stays pending if the animation object has gone since.
    if (!animationObject || !IsContainBuffer(state)) return;
    // Removed first, so a state that pops the bubble again cannot run twice.
    RemoveBuffer(state);
    animationObject->PlayBuffer(state, param);
}

void BubbleBuffer::RemoveBuffer(BubbleBufferState state) {
    const auto found =
        std::ranges::find_if(buffers, [state](const Buffer& b) { return b.bufferState == state; });
    if (found != buffers.end()) buffers.erase(found);
}

void BubbleBuffer::Clear() {
    buffers.clear();
    // animation() returns null from here on, so nothing more is queued or played.
    bubble = nullptr;
}
