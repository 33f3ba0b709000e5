#pragma once

#include <string>

// The text that marks a calendar day in the meta features' saved keys: today's local date at
// midnight, "MM/dd/yyyy 00:00:00".
std::string TodayDateText();
