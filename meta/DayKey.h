#pragma once

#include <cstdint>
#include <string>

// The text that marks a calendar day in the meta features' saved keys: today's local date at
// midnight, "MM/dd/yyyy 00:00:00", whatever the interface language.
std::string TodayDateText();

// Whole seconds from now to the next local midnight.
int64_t SecondsUntilMidnight();
