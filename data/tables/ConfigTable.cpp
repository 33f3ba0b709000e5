/*
 * Builds the one error line that every unusable table logs, quoting the file's name before the
 * reason.
 */
#include "data/tables/ConfigTable.h"

#include <string>

#include "platform/core/Log.h"

void ReportBrokenConfigTable(std::string_view name, std::string_view why) {
    platform::Log::Error("Config table \"" + std::string(name) + "\" " + std::string(why) +
                         "; using an empty table");
}
