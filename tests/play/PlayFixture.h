#pragma once

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "play/GamePlayCtr.h"
#include "play/StrategyFactory.h"
#include "tests/board/BoardFixture.h"

// The in-level panel as the level controller sees it: it keeps every message it is sent and, as the
// panel does once its launcher effect has played, runs the entry action the board hands it.
struct RecordingPanel : IMsgReceiver {
    struct Message {
        std::string name;
        VoidDelegate::Params args;
    };
    std::vector<Message> messages;
    std::function<void()> entryAction;

    RecordingPanel() {
        for (std::string_view name :
             {MsgName::MSG_FORT_UPDATE, MsgName::MSG_SHOW_NOSTEP, MsgName::MSG_CHANGEPROP,
              MsgName::MSG_SHOW_HIDE_PRO, MsgName::MSG_ENTER_CHALLENGE, MsgName::MSG_SHOW_GUID_HAND,
              MsgName::HIDE_BUBBLE_UP_ADDSPEED, MsgName::MSG_GAME_PROP, MsgName::MSG_GAME_COMBO,
              MsgName::MSG_SHOW_SKIP, MsgName::MSG_SHOWSHOOTEFFECT, MsgName::MSG_SPIT_FIREWORK,
              MsgName::MSG_JS_EFFECT, MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT}) {
            MsgDispatcher::RegisterMsg(this, name, [this, name](const VoidDelegate::Params& args) {
                messages.push_back({std::string(name), args});
                if (name == MsgName::MSG_FORT_UPDATE && args.size() == 2)
                    entryAction = std::any_cast<std::function<void()>>(args[1]);
            });
        }
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Message& m : messages) n += m.name == name;
        return n;
    }
    // The first argument of the last message of that name, as a bool.
    bool LastFlag(std::string_view name) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->name == name && !it->args.empty()) return std::any_cast<bool>(it->args[0]);
        }
        return false;
    }
};

// The colour strategy behind the board: answers at once from a cycle of colours, or, when delayed,
// keeps each request until the test answers it.
struct ScriptedColours {
    std::vector<int> cycle{1, 2, 3};
    size_t next = 0;
    bool delayed = false;
    std::deque<IBubbleBoard::ColorCallback> pending;
    int requests = 0;

    void Install() {
        BubbleBoard::Services services;
        // The level start resets the strategy, which then reads the new board (for the launcher's
        // reach).
        services.ResetStrategy = [](const std::string& letter) { StrategyFactory::Instance().Reset(letter); };
        services.GetRandomIDAsync = [this](const std::string&, bool, IBubbleBoard::ColorCallback cb) {
            ++requests;
            if (delayed) {
                pending.push_back(std::move(cb));
            } else {
                cb(Next());
            }
        };
        BubbleBoard::SetServices(std::move(services));
    }
    int Next() { return cycle[next++ % cycle.size()]; }
    // Answers the oldest waiting request.
    void AnswerOne(int colour) {
        auto cb = std::move(pending.front());
        pending.pop_front();
        cb(colour);
    }
};

// A level scene of the shipped level 1 on a headless engine: camera, scripted pointer, the launcher's
// two areas, the bubble parent and the recording panel. The board's slide into view ends through
// FinishEntry.
struct PlayFixture : BoardFixture {
    static constexpr platform::Vec3 kLauncher{0, -3.4f, 0};
    static constexpr platform::Vec3 kWaiting{-1.2f, -3.7f, 0};

    platform::ScriptedInput* script = nullptr;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::EventSystem> events;
    ScriptedColours colours;
    std::unique_ptr<RecordingPanel> panel = std::make_unique<RecordingPanel>();
    platform::BoxCollider2D* touchArea = nullptr;
    platform::CircleCollider2D* swapArea = nullptr;
    GamePlayCtr* ctr = nullptr;

    PlayFixture() {
        platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<platform::Camera>();
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input = std::make_unique<platform::Input>(engine, std::move(source));
        events = std::make_unique<platform::EventSystem>(engine, *input);

        platform::SceneObject* touch = platform::SceneObject::Create("TouchArea");
        touch->transform().SetPosition({0, 0.5f, -1});
        touchArea = touch->AddComponent<platform::BoxCollider2D>();
        touchArea->SetSize({5.4f, 7.2f});
        platform::SceneObject* swap = platform::SceneObject::Create("SwapArea");
        swap->transform().SetPosition(kWaiting);
        swapArea = swap->AddComponent<platform::CircleCollider2D>();
        swapArea->SetRadius(0.4f);

        colours.Install();
        GlobalData::CurrentLevel = 1;
        ctr = &GamePlayCtr::Instance();
        ctr->SetBubbleParent(platform::SceneObject::Create("BubbleParent"));
    }
    ~PlayFixture() {
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
        MyUtilities::mLastClickTime = 0;
    }

    // The colours of the bubbles a shot can reach, each once: launcher colours that need no recolouring.
    static std::vector<int> ReachableColours() {
        std::vector<int> colours;
        const auto reach = StrategyFactory::Instance().GetViewableAreaColliderBubbles("A");
        for (const Bubble* b : reach.value_or(IBubbleBoard::BubbleList{})) {
            if (b->ID >= 1 && b->ID <= 6 && std::ranges::find(colours, b->ID) == colours.end())
                colours.push_back(b->ID);
        }
        return colours;
    }

    // The panel's hand-over: the level starts loading.
    void Start(bool daily = false) { ctr->Init(kLauncher, kWaiting, touchArea, swapArea, daily); }

    // The end of the board's slide into view. Once the board's own entry move is in, it ends there by
    // itself; until then this does what the board does at its end.
    void FinishEntry() {
        for (int frame = 0; frame < 600 && ctr->CurrentStatus() == GameStatus::Loading; ++frame) {
            if (!EntryMoveBuilt()) break;
            engine.Step();
        }
        if (ctr->CurrentStatus() != GameStatus::Loading) return;
        auto* board = dynamic_cast<BubbleBoard*>(ctr->_bubbleBoard.Get());
        ASSERT_NE(board, nullptr);
        // Where the entry move leaves the board: the lowest row at its limit once the level has 8 rows
        // or more, else the top row at the top limit.
        int lowest = 0;
        for (const Bubble* b : *board->getBubbleList()) lowest = std::min(lowest, b->_positionY);
        const GlobalData& global = GlobalData::Instance();
        const float depth = -GlobalData::BubbleRadiusAddReduceY() * static_cast<float>(lowest);
        platform::Vec3 at = board->transform().position();
        at.y = lowest < -7 ? depth + global.BotLimit : global.TopLimit;
        board->transform().SetPosition(at);
        board->lowestBubbleY = lowest;
        ctr->SetCurrentStatus(GameStatus::Filling);
        board->_LoadUpAddSpeed = 1;
        std::function<void()> entry = [c = ctr] { c->LoadGameEnd(); };
        MsgDispatcher::SendMsg(board, MsgName::MSG_FORT_UPDATE, {true, entry});
    }
    // Whether the board slides in by itself: its position changes over a frame.
    bool EntryMoveBuilt() {
        const IBubbleBoard* board = ctr->_bubbleBoard.Get();
        if (!board) return false;
        const float before = board->transform().position().y;
        engine.Step();
        return board && board->transform().position().y != before;
    }

    // Started and played until the launcher is full and ready; the strategy hands out colours that the
    // board has.
    void StartAndFill() {
        Start();
        colours.cycle = GlobalData::useColorList;
        FinishEntry();
        ASSERT_TRUE(panel->entryAction);
        panel->entryAction();
        engine.StepSeconds(0.5);
    }

    platform::Vec2 Screen(platform::Vec3 world) const {
        const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Runs the frames that the scripted pointer has queued.
    void Play() {
        while (script->pendingFrames() > 0) engine.Step();
        engine.Step();
    }
};
