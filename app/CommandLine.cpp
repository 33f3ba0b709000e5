/*
 * Turns the program's arguments into AppOptions and prints the usage, both from the one table
 * kFlags. ParseCommandLine goes through the arguments from left to right, finds the table entry
 * for a flag and lets its apply function check and store the value. An apply function answers with
 * an empty string on success, otherwise with text that becomes part of the refusal. The first
 * problem ends the parse. Rules that involve several flags are checked after the loop, and then
 * the settings that follow from others are filled in.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/json/JsonRecord.h"
#include "platform/sdk/SdkScript.h"

namespace {

constexpr long long kScreenshotFrames = 30;

// The whole text as a number in low..high, else nothing.
std::optional<long long> Number(std::string_view text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. "12x" stops before the end and is
    // refused, as are an empty text and a number too big for long long; "-5" parses but fails a
    // low bound of 1.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || value < low || value > high) return std::nullopt;
    return value;
}

// "YYYY-MM-DD HH:MM:SS" as a local time, else nothing.
std::optional<std::chrono::system_clock::time_point> ParseClock(std::string_view text) {
    std::tm tm{};
    char rest = 0;
    const std::string copy(text);
    // The trailing %c must find nothing, so exactly six fields count as success. The length test
    // refuses "2024-1-2 10:20:30", and the %c refuses "2024-1-02 10:20:30x", which does have 19
    // characters.
    if (copy.size() != 19 || std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                                         &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &rest) != 6) {
        return std::nullopt;
    }
    // Keeps the fields as typed, with the full year and months from 1, to compare with what mktime
    // makes of them.
    const std::tm asked = tm;
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes year 124, month 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative value leaves it to mktime to work out whether daylight saving time applies at
    // that date.
    tm.tm_isdst = -1;
    // mktime also rewrites tm in place: 2023-02-30 comes back as March 2, so its day no longer
    // matches the one asked for. The hour comparison catches a time such as 10:75:00, which turns
    // into 11:15:00.
    const std::time_t time = std::mktime(&tm);
    // mktime moves an impossible date (Feb 30) to a real one: refuse it instead.
    if (time == -1 || tm.tm_mday != asked.tm_mday || tm.tm_mon + 1 != asked.tm_mon ||
        tm.tm_hour != asked.tm_hour)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(time);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// An output file's folder must exist; whether the file itself can be written shows when it is.
std::string OutputFolderProblem(const std::string& file) {
    if (file.empty()) return "takes a file name";
    // "out/shot.png" gives the folder "out", while a bare "shot.png" gives an empty one, meaning
    // the current folder, which needs no check. With the error_code a failed lookup counts as a
    // missing folder and throws nothing.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "cannot write " + file + ": no folder " + folder.string();
    return {};
}

std::string ScreenNameList() {
    std::string list;
    for (const std::string& name : Main::ScreenNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Stores a flag's value; returns what the flag takes when the value is not that, else empty.
using Apply = std::string (*)(AppOptions& options, const std::string& value);

// One row of the flag table, used both for parsing and for the usage text.
struct Flag {
    std::string_view name;
    // Parsing depends on it too: when it is empty, the argument after the flag is not consumed as
    // a value.
    std::string_view value;  // its placeholder in the usage; empty for a switch
    std::string_view help;
    // Null for --help alone, which ParseCommandLine handles before it would call this.
    Apply apply;
};

constexpr std::string_view kLevelRange = "takes a level number 1-2147483647";

// The order here is the order of the usage text. The lambdas capture nothing, which lets them
// convert to the plain function pointer Apply; they reach the options through their parameter
// alone.
const std::array kFlags = {
    Flag{"--help", "", "print this usage and exit", nullptr},
    Flag{"--headless", "", "no window and no sound device",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
    Flag{"--realtime", "", "a headless run keeps wall-clock pace",
         [](AppOptions& o, const std::string&) {
             o.realtime = true;
             return std::string();
         }},
    Flag{"--frames", "N",
         "stop after N frames (1-2147483647); else run until the game quits or SIGINT/SIGTERM",
         [](AppOptions& o, const std::string& v) {
             const auto n = Number(v, 1, INT32_MAX);
             if (!n) return std::string("takes a number of frames 1-2147483647");
             o.frames = *n;
             return std::string();
         }},
    Flag{"--screenshot", "FILE", "PNG of the last frame (FILE ends in .png)",
         [](AppOptions& o, const std::string& v) {
             // Compared in lower case, so "SHOT.PNG" is accepted as well.
             if (!Lower(v).ends_with(".png"))
                 return std::string("writes PNG only: a file name ending in .png");
             std::string problem = OutputFolderProblem(v);
             if (problem.empty()) o.screenshot = v;
             return problem;
         }},
    Flag{"--dump", "FILE", "the scene dump of the last frame",
         [](AppOptions& o, const std::string& v) {
             std::string problem = OutputFolderProblem(v);
             if (problem.empty()) o.dump = v;
             return problem;
         }},
    Flag{"--data-dir", "DIR", "the player's data folder: preferences, journals, log",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("takes a folder, not an empty name");
             o.dataDir = v;
             return std::string();
         }},
    Flag{"--level", "N",
         "start level N directly (1-2147483647; levels past the shipped ones repeat as in play)",
         [](AppOptions& o, const std::string& v) {
             const auto n = Number(v, 1, INT32_MAX);
             if (!n) return std::string(kLevelRange);
             // The range check has already kept the number within int, so the cast loses nothing.
             o.start.level = static_cast<int>(*n);
             return std::string();
         }},
    Flag{"--start", "NAME", "start on this panel or dialog, without the loading screen",
         [](AppOptions& o, const std::string& v) {
             if (!Main::IsScreenName(v)) return "takes a panel or dialog name: " + ScreenNameList();
             o.start.screen = v;
             return std::string();
         }},
    Flag{"--remote-config", "FILE", "the run's remote configuration (JSON)",
         [](AppOptions& o, const std::string& v) {
             std::ifstream in(v);
             std::stringstream text;
             text << in.rdbuf();
             CommConfigBean config;
             // This text is reported when the file did not open, because the test below then skips
             // the JSON parse.
             std::string error = "cannot be read";
             if (!in || !platform::FromJsonText(text.str(), config, &error))
                 return "takes a readable remote configuration file: " + v + ": " + error;
             o.start.remoteConfig = std::move(config);
             return std::string();
         }},
    Flag{"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "the local clock starts there",
         [](AppOptions& o, const std::string& v) {
             // A failed parse leaves the option empty, and the next line uses that to tell success
             // from failure.
             o.clock = ParseClock(v);
             return o.clock ? std::string() : std::string("takes a local time \"YYYY-MM-DD HH:MM:SS\"");
         }},
    Flag{"--unlock-level", "N", "rewrite the saved progress up to level N (1-2147483647)",
         [](AppOptions& o, const std::string& v) {
             const auto n = Number(v, 1, INT32_MAX);
             if (!n) return std::string(kLevelRange);
             o.unlockLevel = static_cast<int>(*n);
             return std::string();
         }},
    Flag{"--sdk-script", "FILE", "JSON that scripts the SDK stand-ins",
         [](AppOptions&, const std::string& v) {
             // The script is loaded during parsing, so an unreadable one refuses the run; nothing
             // about it is stored in the options.
             const platform::SdkResult loaded = platform::SdkScript::Load(v);
             return loaded.ok() ? std::string() : "takes a readable SDK script: " + v + ": " + loaded.error;
         }},
    Flag{"--gallery", "DIR", "write every gallery entry there, in English and Arabic",
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("takes a folder, not an empty name");
             o.gallery = v;
             return std::string();
         }},
    Flag{"--only", "PATTERN", "with --gallery: only the entries whose name holds PATTERN",
         [](AppOptions& o, const std::string& v) {
             o.only = v;
             return std::string();
         }},
    Flag{"--open", "ENTRY", "show one gallery entry in the window",
         [](AppOptions& o, const std::string& v) {
             o.open = v;
             return std::string();
         }},
    Flag{"--debug", "NAME[=VALUE]",
         "set (NAME=VALUE) or press (NAME) a debug option once the first screen is up",
         [](AppOptions& o, const std::string& v) {
             // Only collected here; ParseCommandLine calls options.debug.Check once the loop is
             // done.
             o.debug.Add(v);
             return std::string();
         }},
    Flag{"--debug-list", "", "at the end, every debug option: group, name, label, kind, value",
         [](AppOptions& o, const std::string&) {
             o.debug.list = true;
             return std::string();
         }},
};

const Flag* FindFlag(std::string_view name) {
    // The whole argument must equal the name, so "--level=5" is unknown and the number has to
    // follow as an argument of its own.
    const auto found = std::ranges::find(kFlags, name, &Flag::name);
    return found == kFlags.end() ? nullptr : &*found;
}

// Writes the reason and the full usage to err, and returns Refused so that a caller can pass the
// result straight on.
ParseOutcome Refuse(std::ostream& err, const std::string& line) {
    err << "bubbles: " << line << "\n" << Usage();
    return ParseOutcome::Refused;
}

// What no single flag can tell: pairs that exclude or need each other.
std::string CombinationProblem(const std::vector<std::string>& args) {
    // The list holds the names of the flags given, without their values.
    const auto has = [&](std::string_view flag) { return std::ranges::find(args, flag) != args.end(); };
    if (has("--level") && has("--start"))
        return "--level and --start cannot be given together: choose one start";
    if (has("--only") && !has("--gallery")) return "--only takes effect only with --gallery DIR";
    return {};
}

}  // namespace

// Options are written while parsing, so after Help or Refused they still hold what the earlier
// flags stored; they are complete only with Run. A repeated --frames keeps its last value.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::ostream& out,
                              std::ostream& err) {
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Flag* flag = FindFlag(args[i]);
        if (!flag) return Refuse(err, "unknown argument: " + args[i]);
        // Ends the parse at once, leaving later arguments unread, though a mistake before it is
        // refused first.
        if (flag->name == "--help") {
            out << Usage();
            return ParseOutcome::Help;
        }
        // Values are left out on purpose: in "--open --start" the second word is the entry to
        // open, and must not count as a flag in CombinationProblem.
        given.emplace_back(flag->name);
        if (flag->value.empty()) {
            flag->apply(options, {});
            continue;
        }
        if (i + 1 >= args.size())
            return Refuse(err, std::string(flag->name) + " takes " + std::string(flag->value));
        // Stepping i here keeps the loop from reading the value as a flag of its own.
        const std::string& value = args[++i];
        if (const std::string takes = flag->apply(options, value); !takes.empty())
            return Refuse(err, std::string(flag->name) + " \"" + value + "\": " + takes);
    }
    if (const std::string problem = CombinationProblem(given); !problem.empty()) return Refuse(err, problem);
    if (std::string error; !options.debug.Check(error)) return Refuse(err, error);

    // Set before the next test, so --gallery with --screenshot and no --frames also gets the 30
    // frames. --frames accepts nothing below 1, so a negative count means it was not given.
    if (!options.gallery.empty()) options.headless = true;
    // A headless screenshot shows the view once it has settled.
    if (options.headless && options.frames < 0 && !options.screenshot.empty())
        options.frames = kScreenshotFrames;
    return ParseOutcome::Run;
}

std::string Usage() {
    std::string usage = "usage: bubbles [flags]\n";
    for (const Flag& flag : kFlags) {
        std::string head = "  " + std::string(flag.name);
        if (!flag.value.empty()) head += " " + std::string(flag.value);
        // Help texts line up at column 32. A longer head still keeps two spaces: the one for
        // --clock has 31 characters and is padded to 33.
        head.resize(std::max<std::size_t>(head.size() + 2, 32), ' ');
        usage += head + std::string(flag.help) + "\n";
    }
    usage +=
        "A headless run ends with the line \"screen: <panel> <dialogs...>\"; in a window F12 opens the debug "
        "console.\n";
    return usage;
}
