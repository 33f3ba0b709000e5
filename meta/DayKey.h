#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The text that marks a calendar day in the meta features' saved keys: today's local date at
// midnight, "MM/dd/yyyy 00:00:00", whatever the interface language.
std::string TodayDateText();

// The time from now to the next local midnight, to the millisecond.
std::chrono::milliseconds TimeUntilMidnight();

// Whole seconds from now to the next local midnight (the fraction cut).
int64_t SecondsUntilMidnight();
