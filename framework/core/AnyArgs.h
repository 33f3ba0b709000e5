#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

// Positional arguments (a dialog's or panel's arguments, a bus message's parameters) read by count and
// type: one that is missing or of another type reads as absent.

// The argument at `i` when it is a T, else null.
template <class T>
const T* ArgPtr(const std::vector<std::any>& args, std::size_t i) {
    return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

// The argument at `i` when it is a T, else `fallback`.
template <class T>
T ArgOr(const std::vector<std::any>& args, std::size_t i, T fallback = {}) {
    const T* value = ArgPtr<T>(args, i);
    return value ? *value : fallback;
}

// As ArgOr, logging under `owner` when the argument is missing or of another type.
template <class T>
T ArgOrLog(const std::vector<std::any>& args, std::size_t i, T fallback, std::string_view owner) {
    if (const T* value = ArgPtr<T>(args, i)) return *value;
    platform::Log::Warning(std::string(owner) + ": argument " + std::to_string(i) +
                           (i < args.size() ? " has another type" : " is missing") + "; the default is used");
    return fallback;
}

// A number boxed as any of the usual arithmetic types, else none: openers box the same number
// differently (an int literal, a float, a double).
inline std::optional<double> AnyNumber(const std::any& value) {
    if (const auto* v = std::any_cast<int>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return static_cast<double>(*v);
    return std::nullopt;
}
