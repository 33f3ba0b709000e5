#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "data/backend/LevelNetInfo.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class SceneObject;
}

// The card shown before a level: its number, the steps the player will get, the stars already won and
// whether it is a hard level, with Start and Close. It starts nothing itself: Start hands the opener's
// start action a callback that closes this dialog, and a close without Start runs the opener's close
// action. Arguments: [card, challenge flag, start action (std::function<void(std::any)>), close action
// (std::function<void()>)]; the flag and start action are read from 3 arguments on, the close action
// from 4. Main thread only.
class DialogStartGame : public DialogBase {
  public:
    void AddEvent() {}
    // What the dialog reads of the home list's level card.
    struct Card {
        LevelNetInfo levelNetInfo;  // level, star, score
        int NumBubbles = 0;         // the level file's step count
    };
    // What the dialog asks of the home screen, which owns the card's type, installed at start-up.
    struct Services {
        // The card's fields; none when the value is no card. Empty: the value is read as a Card.
        std::function<std::optional<Card>(const std::any& card)> ReadCard;
    };
    static void SetServices(Services services);

    using StartAction = std::function<void(std::any)>;
    using CloseAction = std::function<void()>;

    DialogStartGame();

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    Card MapListCard;
    bool isChallenge = false;
    StartAction startAction;
    CloseAction _closeAction;
    bool isClickStart = false;

    // Bound elements (see the template "Dialog/DialogStartGame").
    platform::Ref<LocalizationText> Text_Title, Text_Des1;
    platform::Ref<platform::SceneObject> Img_Start1, Img_Start2, Img_Start3;
    platform::Ref<platform::SceneObject> Img_bg_s, Img_bg_d, img_icon_d;

  private:
    void ReadArgs();
    // The steps the level will start with, as the level start will compute them.
    int StepCount() const;
};
