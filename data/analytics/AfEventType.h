#pragma once

// The attribution events relayed through the backend; the key sent is the name in lower case.
enum class AfEventType : int {
    inter = 0,
    RV = 1,
    inter_revenue = 2,
    rv_revenue = 3,
    inter_click = 4,
    rv_click = 5,
    session = 6,
    level = 7,
    coin_cost_number = 8,
    coin_cost = 9,
    game_start = 10,
    ad_revenue = 11,
};
