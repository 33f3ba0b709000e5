#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Resources.h"
#include "platform/data/TextAsset.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/CacheReset.h"

// Logs why the table file `name` gave no rows.
void ReportBrokenConfigTable(std::string_view name, std::string_view why);

// One configuration table as its file holds it: {"version": text, "datas": [rows]}.
template <class Row>
struct ConfigTableFile {
    std::string version;
    std::vector<Row> datas;

    // Reads the file `name` from its text asset (null when missing). A missing file, a malformed one or
    // one without a "datas" array logs an error naming the file and gives an empty table: tables are
    // part of the build, and no reader is expected to survive a failed load otherwise.
    static ConfigTableFile Read(std::string_view name, const platform::TextAsset* asset) {
        if (!asset) {
            ReportBrokenConfigTable(name, "is missing");
            return {};
        }
        Parsed parsed;
        std::string error;
        if (!platform::FromJsonText(asset->text, parsed, &error)) {
            ReportBrokenConfigTable(name, "is malformed (" + error + ")");
            return {};
        }
        if (!parsed.datas) {
            ReportBrokenConfigTable(name, "has no \"datas\" array");
            return {};
        }
        return {std::move(parsed.version), std::move(*parsed.datas)};
    }

  private:
    // Keeps an absent "datas" apart from an empty one.
    struct Parsed {
        std::string version;
        std::optional<std::vector<Row>> datas;
        PLATFORM_JSON_FIELDS(version, datas)
    };
};

// The static accessors every table shares. A table class is its own row:
//
//     struct PropsConfig : ConfigTable<PropsConfig> {
//         static constexpr const char* configName = "PropsConfig";
//         int Id = 0;
//         std::string Name;
//         PLATFORM_JSON_FIELDS(Id, Name)
//     };
//
// The file is the text resource "Data/" + configName. It loads on the first use of any accessor and
// stays for the run; `Init` reads it again (through the resource cache). Rows are shared with every reader
// and never change.
//
// Loading runs on the main thread. A table that worker threads read (the colour weights of the
// forecast) must be loaded with `Init` on the main thread before the first worker starts; workers then
// only read, and nothing may call `Init` while they run.
template <class Row>
class ConfigTable {
  public:
    using Table = ConfigTableFile<Row>;

    static const Table& Config() {
        if (!Stored()) Init();
        return *Stored();
    }
    static const std::vector<Row>& Datas() { return Config().datas; }
    static const std::string& Version() { return Config().version; }

    static void Init() {
        const std::string path = std::string("Data/") + Row::configName;
        if (!Stored()) platform::RegisterCacheReset([] { Stored().reset(); });
        Stored() = Table::Read(path, platform::Resources().LoadText(path).get());
    }

    // The first row, in file order, whose `Id` equals `id`; null when none does.
    static const Row* Get(int id) {
        for (const Row& row : Datas()) {
            if (row.Id == id) return &row;
        }
        return nullptr;
    }

  private:
    static std::optional<Table>& Stored() {
        static std::optional<Table> table;
        return table;
    }
};
