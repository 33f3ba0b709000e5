/*
 * Turns a list of std::any values into one string. PieceOf tests a value against the known types
 * in turn and gives a Piece, its text plus a type note; ListToString then wraps and joins the
 * pieces. The type helpers return nullopt when the value is not theirs, so that the next test can
 * run. A type that no test claims is shown by its demangled name.
 */
#include "framework/IEnumerableUtil.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace {

struct Piece {
    std::string text;
    std::string note;  // without parentheses; empty: none
};

// The demangler returns a malloc'd buffer, hence the std::free deleter; if it fails, the raw type
// name is used.
std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Searching back from the first '<' keeps colons inside template arguments out of it:
// "a::Box<b::C>" gives "Box<b::C>".
std::string WithoutNamespace(const std::string& full) {
    const size_t templateStart = full.find('<');
    const size_t lastColon = full.rfind("::", templateStart);
    return lastColon == std::string::npos ? full : full.substr(lastColon + 2);
}

std::string Trimmed(std::string text) {
    // A single trailing NUL becomes a blank, so that the trimming below removes it along with
    // blanks before it.
    if (!text.empty() && text.back() == '\0') text.back() = ' ';
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class N>
std::string NumberText(N value) {
    char buffer[64];
    // to_chars writes no terminator, so the end pointer sets the length. Without a precision, a
    // float gets the shortest text that reads back to the same value: 0.1f gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string VectorText(std::initializer_list<float> parts) {
    std::string text = "(";
    for (const float part : parts) {
        if (text.size() > 1) text += ", ";
        text += NumberText(part);
    }
    return text + ")";
}

template <class N>
std::optional<Piece> AsNumber(const std::any& item, const char* note) {
    // any_cast matches the stored type exactly and converts nothing, so a short is not found by
    // the int attempt.
    if (const N* value = std::any_cast<N>(&item)) return Piece{NumberText(*value), note};
    return std::nullopt;
}

std::optional<Piece> AsText(const std::any& item) {
    if (const auto* s = std::any_cast<std::string>(&item)) return Piece{Trimmed(*s), "string"};
    if (const auto* s = std::any_cast<std::string_view>(&item))
        return Piece{Trimmed(std::string(*s)), "string"};
    if (const auto* s = std::any_cast<const char*>(&item)) {
        // A null pointer is told apart from an empty string: it reads "null" and carries no note.
        return *s ? Piece{Trimmed(*s), "string"} : Piece{"null", ""};
    }
    if (const auto* s = std::any_cast<char*>(&item))
        return *s ? Piece{Trimmed(*s), "string"} : Piece{"null", ""};
    return std::nullopt;
}

// Only these two pointer types match; a pointer stored as a derived component type falls through
// to the type name in PieceOf.
std::optional<Piece> AsSceneThing(const std::any& item) {
    if (const auto* o = std::any_cast<platform::SceneObject*>(&item)) {
        return Piece{*o ? Trimmed((*o)->name()) : "null", ""};
    }
    if (const auto* c = std::any_cast<platform::Component*>(&item)) {
        return Piece{*c ? Trimmed((*c)->gameObject().name() + " (" + (*c)->TypeName() + ")") : "null", ""};
    }
    return std::nullopt;
}

Piece PieceOf(const std::any& item) {
    if (!item.has_value() || item.type() == typeid(std::nullptr_t)) return {"null", ""};
    if (auto text = AsText(item)) return *text;
    if (const bool* b = std::any_cast<bool>(&item)) return {*b ? "True" : "False", "System.Boolean"};
    if (const char* c = std::any_cast<char>(&item)) return {std::string(1, *c), "System.Char"};
    for (auto number :
         {AsNumber<int>(item, "System.Int32"), AsNumber<long>(item, "System.Int64"),
          AsNumber<long long>(item, "System.Int64"), AsNumber<unsigned>(item, "System.UInt32"),
          AsNumber<unsigned long>(item, "System.UInt64"), AsNumber<unsigned long long>(item, "System.UInt64"),
          AsNumber<short>(item, "System.Int16"), AsNumber<unsigned short>(item, "System.UInt16"),
          AsNumber<signed char>(item, "System.SByte"), AsNumber<unsigned char>(item, "System.Byte"),
          AsNumber<float>(item, "System.Single"), AsNumber<double>(item, "System.Double")}) {
        if (number) return *number;
    }
    if (const auto* v = std::any_cast<platform::Vec2>(&item))
        return {VectorText({v->x, v->y}), "platform::Vec2"};
    if (const auto* v = std::any_cast<platform::Vec3>(&item)) {
        return {VectorText({v->x, v->y, v->z}), "platform::Vec3"};
    }
    if (auto sceneThing = AsSceneThing(item)) return *sceneThing;
    // The value itself is not printed here: an a::Box gives the text "Box" and the note "a::Box".
    const std::string full = Demangle(item.type());
    return {WithoutNamespace(full), full};
}

}  // namespace

std::string IEnumerableUtil::ListToString(const std::vector<std::any>* list, std::string_view separator,
                                          std::string_view prefix, std::string_view suffix, bool isShType) {
    if (!list) return "null";
    std::string joined;
    for (const std::any& item : *list) {
        const Piece piece = PieceOf(item);
        joined.append(prefix).append(piece.text);
        if (isShType && !piece.note.empty()) joined.append("(").append(piece.note).append(")");
        joined.append(suffix).append(separator);
    }
    // Every item ends with a separator, so the last match is the surplus one at the end. The items
    // 1 and "x" with separator ", ", prefix "[", suffix "]" and notes on give "[1(System.Int32)],
    // [x(string)]". An empty list has no match and stays empty.
    const size_t last = separator.empty() ? std::string::npos : joined.rfind(separator);
    if (last != std::string::npos) joined.erase(last);
    return joined;
}
