#pragma once

#include <functional>

#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"

// Decides which pop-up greets a level once it has loaded, first match wins: the start-props offer,
// the rating prompt, the tutorial, the notification prompt, else the level banner. (The tutorial's
// tips request may itself open the gold-level tutorial and still let the later steps run.)
class EnterGameDialogController : public Singleton<EnterGameDialogController>, public IMsgSender {
  public:
    // What the pop-ups ask of the shell, installed by it at start-up. An empty member answers as
    // noted.
    struct Services {
        // EvaluationMgr::CheckEvaluation: the rating prompt opened itself for this level; false.
        std::function<bool(int level)> CheckEvaluation;
        // NotifyManager::IsNeedPrompt: the notification prompt is due at this level; false.
        std::function<bool(int level)> IsNeedPrompt;
        // NotifyManager::SetPrompt: the notification prompt is marked shown; nothing.
        std::function<void()> SetPrompt;
    };
    static void SetServices(Services services);

    void CheckUIOpen(int level, bool isRestart);
};
