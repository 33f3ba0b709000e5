#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

// A record lists its fields once, in declaration order, inside its struct:
//
//     struct LevelNetInfo {
//         int level = 0;
//         int star = 0;
//         PLATFORM_JSON_FIELDS(level, star)
//     };
//
// The JSON key of a field is its member name. The list drives both reading and writing; a record may
// also write `VisitJsonFields(self, visit)` by hand (e.g. to add a base record's fields first).
//
// Field types: int, int64_t, float, double, bool, std::string, records, std::vector, std::optional and
// std::map<std::string, T> of any of these.
//
// Reading rules:
// - a key matches the field of the same name, else the first field whose name differs only in
//   (ASCII) letter case; keys matching no field are ignored; a missing key keeps the field's value;
// - records and map entries are filled in place; a list in the text is appended to the list already
//   held; JSON null keeps the value, except that it empties an optional;
// - a value of the wrong type fails the whole read with a message naming the field. Integers take
//   JSON numbers with no fraction that fit; float and double take any JSON number; bool takes only
//   true/false; text takes only strings (numbers are never turned into text or back);
// - on failure the target is left untouched.
#define PLATFORM_JSON_FIELDS(...)                                                                \
    template <class Self, class Visitor>                                                         \
    static void VisitJsonFields([[maybe_unused]] Self& self, [[maybe_unused]] Visitor&& visit) { \
        PLATFORM_JSON_FOR_EACH(PLATFORM_JSON_VISIT_FIELD, __VA_ARGS__)                           \
    }
#define PLATFORM_JSON_VISIT_FIELD(member) visit(#member, self.member);

// Applies a macro to each argument (up to 255 of them).
#define PLATFORM_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(PLATFORM_JSON_EXPAND(PLATFORM_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define PLATFORM_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(PLATFORM_JSON_FOR_EACH_AGAIN PLATFORM_JSON_PARENS(macro, __VA_ARGS__))
#define PLATFORM_JSON_FOR_EACH_AGAIN() PLATFORM_JSON_FOR_EACH_STEP
#define PLATFORM_JSON_PARENS ()
#define PLATFORM_JSON_EXPAND(...) \
    PLATFORM_JSON_EXPAND4(PLATFORM_JSON_EXPAND4(PLATFORM_JSON_EXPAND4(PLATFORM_JSON_EXPAND4(__VA_ARGS__))))
#define PLATFORM_JSON_EXPAND4(...) \
    PLATFORM_JSON_EXPAND3(PLATFORM_JSON_EXPAND3(PLATFORM_JSON_EXPAND3(PLATFORM_JSON_EXPAND3(__VA_ARGS__))))
#define PLATFORM_JSON_EXPAND3(...) \
    PLATFORM_JSON_EXPAND2(PLATFORM_JSON_EXPAND2(PLATFORM_JSON_EXPAND2(PLATFORM_JSON_EXPAND2(__VA_ARGS__))))
#define PLATFORM_JSON_EXPAND2(...) \
    PLATFORM_JSON_EXPAND1(PLATFORM_JSON_EXPAND1(PLATFORM_JSON_EXPAND1(PLATFORM_JSON_EXPAND1(__VA_ARGS__))))
#define PLATFORM_JSON_EXPAND1(...) __VA_ARGS__

namespace platform {

namespace detail {

struct FieldProbe {
    template <class Member>
    void operator()(const char* name, Member& member) const;
};

}  // namespace detail

template <class T>
concept JsonRecord = requires(T& record, detail::FieldProbe probe) {
    T::VisitJsonFields(record, probe);
};

namespace detail {

// Where a read failed ("Levels[2].star") and why; the path is built while unwinding.
struct ReadFailure {
    std::string path;
    std::string what;

    void Enter(std::string_view segment);
    std::string Message() const;
};

bool ReadScalar(const Json& json, int& out, ReadFailure& failure);
bool ReadScalar(const Json& json, std::int64_t& out, ReadFailure& failure);
bool ReadScalar(const Json& json, float& out, ReadFailure& failure);
bool ReadScalar(const Json& json, double& out, ReadFailure& failure);
bool ReadScalar(const Json& json, bool& out, ReadFailure& failure);
bool ReadScalar(const Json& json, std::string& out, ReadFailure& failure);
bool FailType(const Json& json, std::string_view expected, ReadFailure& failure);

// A value as an error message quotes it: compact JSON of at most 80 bytes (cut with "..."), or only
// its kind when it nests deeper than 8 levels, so outside data can neither flood a message nor
// exhaust the stack of the recursive writer.
std::string Excerpt(const Json& json);

Json WriteScalar(float value);
inline Json WriteScalar(int value) {
    return value;
}
inline Json WriteScalar(std::int64_t value) {
    return value;
}
inline Json WriteScalar(double value) {
    return value;
}
inline Json WriteScalar(bool value) {
    return value;
}
inline Json WriteScalar(const std::string& value) {
    return value;
}

// Index of the field a key fills: exact name first, else the first case-insensitive match.
std::optional<std::size_t> MatchField(std::span<const std::string_view> names, std::string_view key);

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool kIsTextMap = false;
template <class T, class C, class A>
inline constexpr bool kIsTextMap<std::map<std::string, T, C, A>> = true;

template <JsonRecord T>
std::vector<std::string_view> FieldNames(T& record) {
    std::vector<std::string_view> names;
    T::VisitJsonFields(record, [&](const char* name, auto&) { names.emplace_back(name); });
    return names;
}

template <class T>
bool ReadValue(const Json& json, T& out, ReadFailure& failure);

template <JsonRecord T>
bool ReadRecord(const Json& json, T& out, ReadFailure& failure) {
    if (!json.is_object()) return FailType(json, "an object", failure);
    static const std::vector<std::string_view> names = FieldNames(out);
    for (const auto& item : json.items()) {
        const auto index = MatchField(names, item.key());
        if (!index) continue;
        const Json& value = item.value();  // not a structured binding: clang 14 cannot capture those
        bool ok = true;
        std::size_t i = 0;
        T::VisitJsonFields(out, [&](const char* name, auto& member) {
            if (i++ != *index) return;
            ok = ReadValue(value, member, failure);
            if (!ok) failure.Enter(name);
        });
        if (!ok) return false;
    }
    return true;
}

template <class T>
bool ReadList(const Json& json, T& out, ReadFailure& failure) {
    if (!json.is_array()) return FailType(json, "an array", failure);
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type item{};
        if (!ReadValue(json[i], item, failure)) {
            failure.Enter("[" + std::to_string(i) + "]");
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

template <class T>
bool ReadTextMap(const Json& json, T& out, ReadFailure& failure) {
    if (!json.is_object()) return FailType(json, "an object", failure);
    for (const auto& [key, value] : json.items()) {
        if (!ReadValue(value, out[key], failure)) {
            failure.Enter(key);
            return false;
        }
    }
    return true;
}

template <class T>
bool ReadValue(const Json& json, T& out, ReadFailure& failure) {
    if (json.is_null()) {
        if constexpr (kIsOptional<T>) out.reset();
        return true;
    }
    if constexpr (JsonRecord<T>) {
        return ReadRecord(json, out, failure);
    } else if constexpr (kIsVector<T>) {
        return ReadList(json, out, failure);
    } else if constexpr (kIsTextMap<T>) {
        return ReadTextMap(json, out, failure);
    } else if constexpr (kIsOptional<T>) {
        if (!out) out.emplace();
        return ReadValue(json, *out, failure);
    } else {
        return ReadScalar(json, out, failure);
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (JsonRecord<T>) {
        Json json = Json::object();
        T::VisitJsonFields(value,
                           [&](const char* name, const auto& member) { json[name] = WriteValue(member); });
        return json;
    } else if constexpr (kIsVector<T>) {
        Json json = Json::array();
        for (const auto& item : value) json.push_back(WriteValue<typename T::value_type>(item));
        return json;
    } else if constexpr (kIsTextMap<T>) {
        Json json = Json::object();
        for (const auto& [key, item] : value) json[key] = WriteValue(item);
        return json;
    } else if constexpr (kIsOptional<T>) {
        return value ? WriteValue(*value) : Json();
    } else {
        return WriteScalar(value);
    }
}

}  // namespace detail

// Reads `json` into `out` by the rules above. On failure returns false, leaves `out` as it was and,
// when `error` is set, stores a message naming the field.
template <class T>
bool FromJson(const Json& json, T& out, std::string* error = nullptr) {
    detail::ReadFailure failure;
    T result = out;
    // Null keeps a field's default, but a whole null text carries no value at all.
    const bool absent = json.is_null() && !detail::kIsOptional<T>;
    const bool ok =
        absent ? detail::FailType(json, "a value", failure) : detail::ReadValue(json, result, failure);
    if (!ok) {
        if (error) *error = failure.Message();
        return false;
    }
    out = std::move(result);
    return true;
}

// Parses then reads; a malformed text fails like a wrong field does.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    const std::optional<Json> json = ParseJson(text, error);
    return json && FromJson(*json, out, error);
}

template <class T>
Json ToJson(const T& value) {
    return detail::WriteValue(value);
}

template <class T>
std::string ToJsonText(const T& value, JsonStyle style = JsonStyle::Compact) {
    return DumpJson(ToJson(value), style);
}

}  // namespace platform
