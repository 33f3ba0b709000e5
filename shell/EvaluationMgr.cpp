/*
 * Decides when the rating prompt opens and stores that it is done, as a small JSON record kept
 * through ProfileMgr. CheckEvaluation reloads the record, then marks and saves it when it opens
 * the dialog. OpenGp and UpdateNextLevel work on the record already in memory and do nothing
 * without one.
 */
#include "shell/EvaluationMgr.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/DialogMgr.h"
#include "platform/core/Log.h"
#include "shell/OpenLink.h"

bool EvaluationMgr::CheckEvaluation(int level) {
    if (!DataManager::CommConfig().isShowScore) return false;
    GetModel();
    // The level must equal firstLevel exactly: a player whose record is still unmarked at level 16
    // gets no prompt there.
    if (!model || model->isAlready || level != firstLevel) return false;
    model->isAlready = true;
    DialogMgr::Instance().ShowDialog(DialogName::DialogEvaluation, {});
    SetModel();
    return true;
}

void EvaluationMgr::OpenGp() {
    if (!model) return;
    model->isAlready = true;
    SetModel();
    openAPPinMarket(Config::Current().packageName);
}

void EvaluationMgr::GetModel() {
    const std::string text = ProfileMgr::GetString(kSaveKey);
    if (text.empty()) {
        // A fresh record is saved at once, so the next load parses it instead of coming back here.
        model = EvaModel{.eleven = false, .nextCheckLevel = interval, .isAlready = false};
        SetModel();
        return;
    }
    EvaModel loaded;
    std::string error;
    if (platform::FromJsonText(text, loaded, &error)) {
        model = loaded;
    } else {
        // The broken record is left as it is: no prompt rather than a second one.
        platform::Log::Error("EvaluationMgr: the stored \"EvaluationModel\" does not parse (" + error +
                             "); no rating prompt");
        model.reset();
    }
}

void EvaluationMgr::SetModel() {
    // Without a record nothing is written, which is what keeps an unparsable stored text from
    // being overwritten.
    if (model) ProfileMgr::SaveString(kSaveKey, platform::ToJsonText(*model));
}

void EvaluationMgr::openAPPinMarket(std::string_view appId) {
    OpenLink("EvaluationMgr", "market://details?id=" + std::string(appId));
}

void EvaluationMgr::UpdateNextLevel(int levelId) {
    if (!model) return;
    // The rows of the variant in play; LevelConfig::Get would switch the variant.
    bool hard = false;
    // The first row with this level decides; when none matches, the level counts as not hard.
    for (const LevelConfig& row : LevelConfig::Datas()) {
        if (row.level == levelId) {
            hard = row.difficult == 1;
            break;
        }
    }
    // A hard level 20 stores 21, any other level 20 stores 20.
    model->nextCheckLevel = levelId + (hard ? 1 : 0);
    SetModel();
}

void EvaluationMgr::OpenMail() {
    // Only the mark depends on a loaded record; the mail opens either way.
    if (model) {
        model->isAlready = true;
        SetModel();
    }
    const std::string subject = "ID:" + std::to_string(CommHttpManager::UserId()) +
                                "-Ver:" + CommHttpManager::AppVersion() +
                                "-Dec:" + DotManager::Instance().DeviceId();
    OpenLink("EvaluationMgr", "mailto:" + Config::Current().facebook + "?subject=" + subject);
}
