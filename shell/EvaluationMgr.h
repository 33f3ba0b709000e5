#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "platform/json/JsonRecord.h"

// The rating prompt's stored state.
struct EvaModel {
    bool eleven = false;     // kept for the stored format; nothing reads it
    int nextCheckLevel = 0;  // kept for the stored format; the prompt rule does not read it
    bool isAlready = false;  // the prompt was shown, or the player went to the store page

    PLATFORM_JSON_FIELDS(eleven, nextCheckLevel, isAlready)
};

// Opens the star rating once per installation, at the entry of level 15, and takes a good rating to
// the store page.
class EvaluationMgr : public Singleton<EvaluationMgr> {
  public:
    static constexpr std::string_view kSaveKey = "EvaluationModel";

    // The loaded record; absent before the first check of the run (or when the stored one is broken).
    std::optional<EvaModel> model;
    int interval = 16;
    int firstLevel = 15;

    // True when it opened the rating dialog; the caller then shows no other entry pop-up.
    bool CheckEvaluation(int level);
    // Marks the prompt done and opens the store page; nothing when no record was loaded in this run.
    void OpenGp();
    // Loads the stored record, or creates and saves a fresh one when none is stored.
    void GetModel();
    void SetModel();
    static void openAPPinMarket(std::string_view appId);
    // Moves the record's next check to `levelId` (one further for a hard level) and saves.
    void UpdateNextLevel(int levelId);
    // Marks the prompt done and opens a mail to the players' support address.
    void OpenMail();
};
