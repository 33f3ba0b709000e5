#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rich-text tag kind, or one tag token as found in a text.
struct TagSt {
    std::u16string start;  // the kind's start text, or a whole start token such as "<color=#ff0000>"
    std::u16string end;
    int pos = -1;   // index of the token's "<" in its entry
    int len = 0;    // token length
    int line = -1;  // index of the entry (line, sentence or section) holding it
};

enum class TagType { TAG_TYPE_UNKNOW = -1, TAG_TYPE_START = 0, TAG_TYPE_END = 1 };

// Prepares Arabic text for a text element that only draws left to right: shapes the letters, and after
// the element has broken the shaped text into lines, reorders each line for right-to-left reading.
// Runs of Latin letters and digits keep their order, brackets are mirrored, and the size, colour, bold
// and italic tags stay well formed on every line. Works on UTF-16 code units, as the text layout
// reports its line starts in them.
class ArabicTextTool {
  public:
    static constexpr int INIT_STRING_LENGTH = 128;

    static bool IsArabicChar(char16_t c);
    static bool HasArabicChar(std::u16string_view text);

    // Letter shaping of the Arabic runs; other runs stay as they are.
    static std::u16string Convert(std::u16string_view text);
    // Reorders an already shaped text cut into lines of `lineLengths` code units.
    static std::u16string Reverse(std::u16string_view text, const std::vector<int>& lineLengths, bool rtl);

    // Maximal runs that are all Arabic-like or all not. `needSpacial` has no effect.
    static std::vector<std::u16string> GenerateBlockList(std::u16string_view text, bool needSpacial,
                                                         bool isLinkPunction, bool isConvertPunctuation);
    // The text cut at tag tokens.
    static std::vector<std::u16string> GenerateSectionList(std::u16string_view text);
    // The blocks of every section, punctuation linked to Arabic.
    static std::vector<std::u16string> GenerateNodeList(std::u16string_view text);
    // Arabic sentences with their surrounding tags, and the runs between them.
    static std::vector<std::u16string> GenerateSentenceListByNodeList(
        const std::vector<std::u16string>& nodes);
    // Closes tags at the end of each entry and reopens them at the start of the next.
    static void PreDealTag(std::vector<std::u16string>& entries);
    // Swaps each start token with its end token so they face the right way after the sections reverse.
    static void SwapTag(std::vector<std::u16string>& sections);
    static std::u16string ReverseSection(std::u16string_view section, bool rtl);
    // The code units in reverse order, each letter's diacritics kept after it.
    static std::u16string ReverseBlock(std::u16string_view block);
    // Moves a final period in front of the number that ends an Arabic line.
    static std::u16string DealSpacialLine(std::u16string_view line);

    static bool FindNextTag(std::u16string_view text, int startPos, TagSt& tag, TagType& type);
    static bool IsStartTag(std::u16string_view token);
    static bool IsEndTag(std::u16string_view token);
    static const std::vector<TagSt>& TagList();
    // Whether the first character after `index` that is not a blank is an Arabic letter.
    static bool IsArabicCharAfterSpace(std::u16string_view text, int index);
};
