#pragma once

class StrategyFactory;

// Hands the factory the makers of the forecast strategies "D" and "E"; once, before their first use.
void RegisterForecastStrategies(StrategyFactory& factory);
