/*
 * Turns a list of values of mixed types into one line of text. Each item is looked up by its exact
 * stored type in a table of formatters, which give a text and an optional type note; a type
 * outside the table is shown by its demangled name. ListToString then joins these pieces with the
 * caller's prefix, suffix and separator. The table is built once and shared by later calls.
 */
#include "framework/core/IEnumerableUtil.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace {

struct Piece {
    std::string text;
    std::string note;  // without parentheses; empty: none
};

const Piece kNull{"null", ""};

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the result must be released with free, not delete.
    // If it fails, the raw type name is used.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string WithoutNamespace(const std::string& full) {
    // Only a "::" before the template arguments counts, so "a::B<c::D>" gives "B<c::D>" and not
    // "D>".
    const size_t templateStart = full.find('<');
    const size_t lastColon = full.rfind("::", templateStart);
    return lastColon == std::string::npos ? full : full.substr(lastColon + 2);
}

std::string Trimmed(std::string text) {
    // One trailing NUL becomes a blank, which the trimming below then removes.
    if (!text.empty() && text.back() == '\0') text.back() = ' ';
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class N>
std::string NumberText(N value) {
    // 64 characters are enough for any of the number types in the table. Floating-point values get
    // the shortest text that reads back the same: 1.0f gives "1" and 0.1f gives "0.1".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string VectorText(std::initializer_list<float> parts) {
    std::string text = "(";
    for (const float part : parts) {
        // A length above 1 means a number already follows the bracket, so 1 and 2.5 give "(1,
        // 2.5)".
        if (text.size() > 1) text += ", ";
        text += NumberText(part);
    }
    return text + ")";
}

Piece Text(const char* text) {
    return text ? Piece{Trimmed(text), "string"} : kNull;
}

// Only the pointer to the note is kept, so it must outlive the table, as a string literal does.
template <class N>
auto Number(const char* note) {
    return [note](N value) { return Piece{NumberText(value), note}; };
}

using Format = std::function<Piece(const std::any&)>;

// The key and the cast use the same T, so the any_cast cannot throw for an item found under this
// key.
template <class T, class F>
std::pair<const std::type_index, Format> Entry(F format) {
    return {typeid(T), [format](const std::any& item) { return format(std::any_cast<const T&>(item)); }};
}

// The value kinds a log line writes with their own text; anything else shows its type.
const std::unordered_map<std::type_index, Format>& Formats() {
    static const std::unordered_map<std::type_index, Format> formats{
        Entry<std::nullptr_t>([](std::nullptr_t) { return kNull; }),
        Entry<std::string>([](const std::string& s) {
            return Piece{Trimmed(s), "string"};
        }),
        Entry<std::string_view>([](std::string_view s) {
            return Piece{Trimmed(std::string(s)), "string"};
        }),
        Entry<const char*>(Text),
        Entry<char*>(Text),
        Entry<bool>([](bool b) {
            return Piece{b ? "True" : "False", "System.Boolean"};
        }),
        Entry<char>([](char c) {
            // A plain char is written as its letter; signed char and unsigned char below are
            // written as numbers.
            return Piece{std::string(1, c), "System.Char"};
        }),
        Entry<signed char>(Number<signed char>("System.SByte")),
        Entry<unsigned char>(Number<unsigned char>("System.Byte")),
        Entry<short>(Number<short>("System.Int16")),
        Entry<unsigned short>(Number<unsigned short>("System.UInt16")),
        Entry<int>(Number<int>("System.Int32")),
        Entry<unsigned>(Number<unsigned>("System.UInt32")),
        Entry<long>(Number<long>("System.Int64")),
        Entry<unsigned long>(Number<unsigned long>("System.UInt64")),
        Entry<long long>(Number<long long>("System.Int64")),
        Entry<unsigned long long>(Number<unsigned long long>("System.UInt64")),
        Entry<float>(Number<float>("System.Single")),
        Entry<double>(Number<double>("System.Double")),
        Entry<platform::Vec2>([](platform::Vec2 v) {
            return Piece{VectorText({v.x, v.y}), "platform::Vec2"};
        }),
        Entry<platform::Vec3>([](platform::Vec3 v) {
            return Piece{VectorText({v.x, v.y, v.z}), "platform::Vec3"};
        }),
        Entry<platform::SceneObject*>([](platform::SceneObject* o) {
            return o ? Piece{Trimmed(o->name()), ""} : kNull;
        }),
        Entry<platform::Component*>([](platform::Component* c) {
            return c ? Piece{Trimmed(c->gameObject().name() + " (" + c->TypeName() + ")"), ""} : kNull;
        }),
    };
    return formats;
}

Piece PieceOf(const std::any& item) {
    if (!item.has_value()) return kNull;
    const auto& formats = Formats();
    // Types must match exactly. A pointer to a derived component does not find the Component*
    // entry and is shown by type, such as "ParticleSystem*" with the note
    // "platform::ParticleSystem*".
    if (const auto format = formats.find(item.type()); format != formats.end()) return format->second(item);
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
        // The note goes inside the suffix, right after the text; null and scene objects have none.
        if (isShType && !piece.note.empty()) joined.append("(").append(piece.note).append(")");
        joined.append(suffix).append(separator);
    }
    // Every item added a separator, so the last one is cut: "a" and 1 with ">>>>" give
    // "a(string)>>>>1(System.Int32)". An empty list gives empty text, while a null list gives
    // "null".
    if (const size_t last = joined.rfind(separator); last != std::string::npos) joined.erase(last);
    return joined;
}
