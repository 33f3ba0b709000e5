#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/backend/CommConfigBean.h"
#include "data/backend/GameUpdate.h"
#include "data/backend/TagInfoStr.h"
#include "data/player/PlayerStateKeys.h"
#include "data/player/PlayerStateServices.h"
#include "data/tables/SkinConfig.h"
#include "framework/core/TimeUtils.h"
#include "platform/data/AssetBundle.h"

// The player's state between runs (in the preference store, under the keys of PlayerStateKeys) and
// the in-memory state of this run. A static class: everything is reached through the type. The state
// of the run lives until ResetSingletons, which tests call between engines. Every change reaches the
// preference file at the end of its frame. Main thread only.
class DataManager : public PlayerStateKeys {
  public:
    DataManager() = delete;

    // Debug overrides, written by the debug options only.
    static inline bool skipLevelLoop = false;          // the level loader takes the level number as the file
    static inline int TestMysteryId = 0;               // above 0: the prize of every mystery cover
    static inline bool skipFirstLevel = false;         // a replayed level counts as a first play
    static inline int TestDifficuty = 0;               // above 0: the difficulty computed after a level
    static inline int TestPreDifficuty = 0;            // above 0: the pre-level difficulty id
    static inline bool TestShowVisibleSwitch = false;  // the board highlights the bubbles it sees

    // The analytics, attribution and version services of this run: the installers assign the
    // members they provide; SetServices replaces the whole table (tests).
    static PlayerStateServices& ServiceMembers();
    static void SetServices(PlayerStateServices services);
    // The gold price of one ticket (GameSetting::ticketCast), handed over by the board at start-up;
    // without it tickets cannot be bought.
    static void SetTicketCast(std::function<int()> ticketCast);

    // Currencies. A Set stores the value, reports it and then, when asked, sends its message with the
    // value ("MSG_CHANGE_GOLD", "MSG_CHANGE_DIAMOND", "MSG_REFRESH_USER_TICKETS"), so receivers that
    // read the store see it. A Save adds a signed delta; sums stop at the 32-bit limits and at 0.
    // A new player's gold is 1000; a balance stored before the coin rescale is multiplied by 10 once.
    static int GetGold();
    static void SetGold(int value, bool isSendMsg);
    // `location` names the reason for analytics.
    static void SaveGold(int value, std::string_view location, bool isSendMsg);
    static int GetDiamond() { return ProfileMgr::GetInt(USER_DIAMOND); }
    static void SetDiamond(int value, bool isSendMsg);
    static void SaveDiamond(int value, bool isSendMsg);
    static int GetTickets() { return ProfileMgr::GetInt(USER_TICKET); }
    static void SetTickets(int value, bool isSendMsg);
    static void SaveTicket(int value, bool isSendMsg);
    // Buys `num` daily-challenge tickets at the tuning record's ticket price. A count of 0 or less, too
    // little gold or a negative price calls `failed` (when given) and changes nothing.
    static void BuyTicketsByGold(int num, const std::function<void()>& success,
                                 const std::function<void()>& failed);

    // Boosters 1001 bomb, 1002 light, 1003 rainbow, 1004 fire, 1008 frozen, 1009 clock. A Set stores the
    // count as given (debug options); a Save adds a signed delta, never below 0, and returns the count
    // before the change.
    static int GetBomb() { return ProfileMgr::GetInt(USER_BOMB); }
    static int GetLight() { return ProfileMgr::GetInt(USER_LIGHT); }
    static int GetRainbow() { return ProfileMgr::GetInt(USER_RAINBOW); }
    static int GetFire() { return ProfileMgr::GetInt(USER_FIRE); }
    static int GetFrozen() { return ProfileMgr::GetInt(USER_FROZEN); }
    static int GetClock() { return ProfileMgr::GetInt(USER_CLOCK); }
    static void SetBomb(int value) { ProfileMgr::SaveInt(USER_BOMB, value); }
    static void SetLight(int value) { ProfileMgr::SaveInt(USER_LIGHT, value); }
    static void SetRainbow(int value) { ProfileMgr::SaveInt(USER_RAINBOW, value); }
    static void SetFire(int value) { ProfileMgr::SaveInt(USER_FIRE, value); }
    static void SetFrozen(int value) { ProfileMgr::SaveInt(USER_FROZEN, value); }
    static void SetClock(int value) { ProfileMgr::SaveInt(USER_CLOCK, value); }
    static int SaveBomb(int value) { return SaveCount(USER_BOMB, value); }
    static int SaveLight(int value) { return SaveCount(USER_LIGHT, value); }
    static int SaveRainbow(int value) { return SaveCount(USER_RAINBOW, value); }
    static int SaveFire(int value) { return SaveCount(USER_FIRE, value); }
    static int SaveFrozen(int value) { return SaveCount(USER_FROZEN, value); }
    static int SaveClock(int value) { return SaveCount(USER_CLOCK, value); }
    // By item id: the six boosters and 1007 tickets (with their message); other ids change nothing.
    static void SaveProp(int id, int count);
    // Grants a reward item by its row in the item table: boosters, 1005 gold (for the reason `info`),
    // 1006 diamonds and 1007 tickets, the currencies with their messages. An id without a row grants
    // nothing.
    static void ReceivePropsById(int propId, int num, std::string_view info);
    // Fire, bomb, light and rainbow (the daily challenge's frozen and clock are not counted).
    static int GetAllPropCount() { return GetFire() + GetBomb() + GetLight() + GetRainbow(); }
    // Booster uses; the 5th, 8th, 10th and 12th are reported.
    static int GetUserProps() { return ProfileMgr::GetInt(USER_PROPS); }
    static void SaveUserProps();

    // The start-up bookkeeping, once per run: the day, launch and registration counters, the start-up
    // events and the time of this start.
    static void saveCreateTime();
    // The stored login day is today (and, when stored, so is the login year).
    static bool IsCurrentDayLogin();
    // This run was the first start of a new calendar day; set by saveCreateTime, kept for the run.
    static bool IsCurDayLogin();
    // Days with a start and starts, cached after the first read.
    static int LoginDays();
    static void SetLoginDays(int value);
    static int LoginCount();
    static void SetLoginCount(int value);
    // Times as local whole seconds; each reads as now while none is stored.
    static LocalDateTime RegTime();
    static void SetRegTime(LocalDateTime time);
    static LocalDateTime GETLoginTime();
    // Set stores this start's time (under the current LoginCount); get reads the previous start's.
    static LocalDateTime LastLoginTime();
    static void SetLastLoginTime(LocalDateTime time);
    // The first-start gift: two tickets.
    static void OnFirstLoginEvent() { SaveTicket(2, true); }
    // Sends this run's start-up events again to Firebase alone, once it is ready.
    static void SendSession();
    // Counts one interstitial shown today: stays 0 during a run that began a new day, then 1, 2, ...
    static int ShowInterNumByDay();

    // The remote configuration of this run. Read before the tag reply, it is the default record, and
    // the group becomes "A2". The tag reply and the debug options set it with GroupStr and the labels.
    static const CommConfigBean& CommConfig();
    static void SetCommConfig(CommConfigBean config);
    static const std::vector<TagLabelInfo>& TagLabelInfos();
    static void SetTagLabelInfos(std::vector<TagLabelInfo> labels);
    // This channel's app-update record; an empty one until the loading panel stores it.
    static const ::GameUpdate& GameUpdate();
    static void SetGameUpdate(::GameUpdate update);
    // The skin and economy settings: as received, else the resource "SkinConfig" read once (a missing
    // or malformed one is logged and gives the record's defaults).
    static const ::SkinConfig& SkinConfig();
    static void SetSkinConfig(::SkinConfig config);
    // The lucky boxes' cooldowns in minutes: the settings' BoxCd as it stands (an empty list too), or
    // [0] when the settings have no BoxCd.
    static std::vector<int> ShopLuckBoxMinuteCD();

    // "{application version}.{channel record's resMinor}", built once.
    static const std::string& HotfixVersion();

    // The asset bundles of the channel's folder in the streaming assets, loaded on first use; null
    // while they cannot be loaded (the level bundle then tries again on the next read).
    static std::shared_ptr<platform::AssetBundle> LevelBundle();
    static std::shared_ptr<platform::AssetBundle> SkinBundle();
    // "/AssetBundles/<channel>/", and that folder below the streaming assets and the data folder.
    static std::string URL_OOS();
    static std::string ReadPath();
    static std::string WritePath();

  private:
    static int SaveCount(std::string_view key, int delta);
};
