#pragma once

#include "../BoardFixture.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "platform/loop/Engine.h"

// A headless engine with the shipped bubble holder; bubbles made and coloured as the board does.
struct BubbleFixture : BoardFixture {
    // A bubble of the id from the factory, coloured through its kind when it has one.
    static Bubble* Make(int id, int cover = 0) {
        Bubble* bubble = BubbleFactory::CreateBubble(id, nullptr, {}, {}, 1, cover);
        if (bubble && bubble->component) bubble->component->SetBubbleColor(id, false, 0, true);
        return bubble;
    }
};
