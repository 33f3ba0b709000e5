#pragma once

namespace platform {
class Text;
}

// Shows `value` in `text`: the whole number when it fits the text's rectangle, else its abbreviation
// ("2B", "100K", StringAddUnit), so a counter is never cut to its first digits.
void ShowCount(platform::Text& text, long long value);
