#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// The payload of a login reply. Only `ID` and `country` are used, but every field is checked: a value
// of the wrong type in any of them fails the whole reply.
struct LoginResponse {
    int ID = 0;
    int created_at = 0;
    int update_at = 0;
    int login_at = 0;
    std::string name;
    std::string avatar_url;
    std::string invite_code;
    std::string device_id;
    std::string thirdparty_token;
    std::string openid;
    std::string country;
    std::string adid;
    int app_id = 0;
    std::string app_version;
    int coin = 0;
    double money = 0;
    int rv_count = 0;
    int is_register = 0;
    std::string appsflyer_id;

    PLATFORM_JSON_FIELDS(ID, created_at, update_at, login_at, name, avatar_url, invite_code, device_id,
                         thirdparty_token, openid, country, adid, app_id, app_version, coin, money, rv_count,
                         is_register, appsflyer_id)
};
