/*
 * Lets a test count reward messages through a callback bound to the object's address, which the
 * destructor cancels before that address goes stale.
 */
#pragma once

#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

// Counts "MSG_REWARD" while it lives.
struct RewardEar : IMsgReceiver {
    int heard = 0;
    RewardEar() {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD,
                                   [this](const VoidDelegate::Params&) { ++heard; });
    }
    ~RewardEar() override { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REWARD, true); }
};
