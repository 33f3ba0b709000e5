#pragma once

#include <string>

// The level editor's count of a level's bubbles per colour and per special kind, with its two
// report texts.
struct StatisticalData {
    int green = 0, yellow = 0, red = 0, violet = 0, blue = 0, lightBlue = 0;
    int doubleBubble = 0, stone = 0, chain = 0, block = 0, diamond = 0, doubleChain = 0, slm = 0, water = 0,
        ice = 0, snipers = 0, gold = 0, bomb = 0, dey = 0, airFish = 0, changeC = 0, flash = 0, plane = 0,
        mystery = 0, mirror = 0, machine = 0, spider = 0;

    // "绿色,n;黄色,n;..." over the six colours.
    std::string GetAllColorData() const;
    // "双色球,n;..." over the special kinds; the last five carry no ";".
    std::string GetAllFunction() const;
};
