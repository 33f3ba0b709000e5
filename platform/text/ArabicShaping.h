#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces Arabic letters by their contextual presentation forms (isolated, initial, medial, final)
// and mandatory ligatures such as lam-alef, in logical order. Diacritics and digits are kept and
// nothing is reordered: callers lay the text out right to left themselves.
std::u16string ShapeArabic(std::u16string_view text);

}  // namespace platform
