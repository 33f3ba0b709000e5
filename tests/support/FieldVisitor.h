/*
 * Counts the members of a struct at compile time, then hands each one with its position to a
 * callable. ForEach asks Count for the number, and Count finds it by asking InitialisableWith
 * whether the struct accepts one more brace initialiser, with AnyField in the place of each value.
 * That number picks the structured binding with as many names, and VisitAll calls the visitor on
 * those names from left to right. The counting and the choice of binding are settled by the
 * compiler, so what is left at run time is the calls to the visitor.
 */
#pragma once

#include <cstddef>
#include <utility>

// The members of a plain aggregate, visited in declaration order without naming them: a table of
// call-outs is checked member by member, and a member added later is checked with the rest.
namespace fields {

// Stands in for a member's value while the members are being counted, when neither their number
// nor their types are known. A nested struct member takes a single AnyField, because the
// conversion yields the whole struct at once and the compiler has no need to look inside it, so it
// counts as one member.
struct AnyField {
    // T is deduced from the member being initialised: an int member asks for the conversion to
    // int, a const char* member for the one to const char*. There is no body because the
    // conversion is named only inside a requires expression, which is checked but not run. Code
    // that really evaluated it would compile and then fail to link.
    template <class T>
    operator T() const;  // NOLINT: converts to whatever the member is
};

template <class T, std::size_t... I>
constexpr bool InitialisableWith(std::index_sequence<I...>) {
    return requires { T{(static_cast<void>(I), AnyField{})...}; };
}

// The number of members of the aggregate T.
template <class T, std::size_t N = 0>
constexpr std::size_t Count() {
    // N members are known to fit at this point, so the test is for one more. With two members,
    // Count<T, 0> tries 1 and goes on, Count<T, 1> tries 2 and goes on, and Count<T, 2> tries 3,
    // fails and returns 2. The search ends at the first failure, so the shorter lists must be
    // valid too: members left out of the list have to be initialisable from empty braces.
    if constexpr (!InitialisableWith<T>(std::make_index_sequence<N + 1>{})) {
        // An empty struct ends here at once with 0, since it does not accept even one initialiser.
        return N;
    } else {
        // This has to stay in the else branch of an if constexpr. The branch is discarded once the
        // count is found, which ends the recursion; with a plain if, the compiler would
        // instantiate Count for N + 1 without end.
        return Count<T, N + 1>();
    }
}

// Takes the members as a pack of const references, so nothing is copied and the visitor cannot
// change the table through them. Their types may all differ, so the visitor must be callable with
// each of them and an index, as a generic lambda is. Its result is not looked at, so returning a
// value does not end the visit early.
template <class F, class... M>
void VisitAll(F& visit, const M&... members) {
    // The fold below joins the calls with the comma operator, which finishes one call before it
    // starts the next. The increments therefore follow the order of the members: for three members
    // the visitor gets the indices 0, 1 and 2.
    std::size_t i = 0;
    (visit(members, i++), ...);
}

// Calls visit(member, index) for each member of `table`, up to 40 members.
template <class T, class F>
void ForEach(const T& table, F&& visit) {
    // Must be constexpr, as it selects a branch below during compilation. A structured binding has
    // to list exactly as many names as the struct has members, so the branches that do not match n
    // would not compile for this T; if constexpr discards them. The names refer to the members of
    // `table` itself through const auto&. For n == 0 no branch matches and the visitor is not
    // called.
    constexpr std::size_t n = Count<T>();
    // Without this check a struct of 41 members would match no branch, and the function would
    // compile and visit nothing, so a test built on it would pass without having checked a member.
    // To allow more members, add the branches for the new counts and raise this limit together
    // with them.
    static_assert(n <= 40, "more members than ForEach unpacks");
    // clang-format off
    if constexpr (n == 1) { const auto& [m0] = table; VisitAll(visit, m0); }
    else if constexpr (n == 2) { const auto& [m0, m1] = table; VisitAll(visit, m0, m1); }
    else if constexpr (n == 3) { const auto& [m0, m1, m2] = table; VisitAll(visit, m0, m1, m2); }
    else if constexpr (n == 4) { const auto& [m0, m1, m2, m3] = table; VisitAll(visit, m0, m1, m2, m3); }
    else if constexpr (n == 5) { const auto& [m0, m1, m2, m3, m4] = table; VisitAll(visit, m0, m1, m2, m3, m4); }
    else if constexpr (n == 6) { const auto& [m0, m1, m2, m3, m4, m5] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5); }
    else if constexpr (n == 7) { const auto& [m0, m1, m2, m3, m4, m5, m6] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6); }
    else if constexpr (n == 8) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7); }
    else if constexpr (n == 9) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8); }
    else if constexpr (n == 10) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9); }
    else if constexpr (n == 11) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10); }
    else if constexpr (n == 12) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11); }
    else if constexpr (n == 13) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12); }
    else if constexpr (n == 14) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13); }
    else if constexpr (n == 15) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14); }
    else if constexpr (n == 16) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15); }
    else if constexpr (n == 17) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16); }
    else if constexpr (n == 18) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17); }
    else if constexpr (n == 19) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18); }
    else if constexpr (n == 20) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19); }
    else if constexpr (n == 21) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20); }
    else if constexpr (n == 22) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21); }
    else if constexpr (n == 23) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22); }
    else if constexpr (n == 24) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23); }
    else if constexpr (n == 25) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24); }
    else if constexpr (n == 26) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25); }
    else if constexpr (n == 27) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26); }
    else if constexpr (n == 28) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27); }
    else if constexpr (n == 29) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28); }
    else if constexpr (n == 30) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29); }
    else if constexpr (n == 31) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30); }
    else if constexpr (n == 32) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31); }
    else if constexpr (n == 33) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32); }
    else if constexpr (n == 34) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33); }
    else if constexpr (n == 35) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34); }
    else if constexpr (n == 36) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35); }
    else if constexpr (n == 37) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36); }
    else if constexpr (n == 38) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37); }
    else if constexpr (n == 39) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38); }
    else if constexpr (n == 40) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39] = table; VisitAll(visit, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39); }
    // clang-format on
}

}  // namespace fields
