/*
 * Brings Arabic text into left-to-right drawing order in two steps around the layout's line
 * breaking: Convert shapes the letters, and Reverse reorders the shaped text once its line lengths
 * are known. Reverse cuts the text into lines, sentences, tag sections and blocks, reverses the
 * Arabic blocks, and joins the pieces last first when rtl is set. PreDealTag balances the tags
 * after the cut into lines and again after the cut into sentences, because SwapTag needs both
 * tokens of a pair in one sentence. Nothing is kept between calls but the constant tag table.
 */
#include "framework/text/ArabicTextTool.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Utf.h"
#include "platform/text/ArabicShaping.h"

namespace {

constexpr char16_t kBlank = u' ';

// Arabic diacritics: marks without width drawn over or under the letter before them.
bool IsArabicMark(char16_t c) {
    // The gaps, such as 0x06DD and 0x06E9, are signs with a width of their own, so ReverseBlock
    // moves them like letters.
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED);
}

bool IsOpeningPunctuation(char16_t c) {
    return c == u'"' || c == u'\'' || c == u'(' || c == u'[' || c == u'{';
}

bool IsClosingPunctuation(char16_t c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u':' || c == u']' || c == u'}';
}

char16_t Mirror(char16_t c) {
    switch (c) {
        case u'(':
            return u')';
        case u')':
            return u'(';
        case u'[':
            return u']';
        case u']':
            return u'[';
        case u'{':
            return u'}';
        case u'}':
            return u'{';
        default:
            return c;
    }
}

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string Builder() {
    std::u16string s;
    s.reserve(ArabicTextTool::INIT_STRING_LENGTH);
    return s;
}

std::u16string Join(const std::vector<std::u16string>& parts, bool reversed) {
    std::u16string out = Builder();
    if (reversed) {
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += *it;
    } else {
        for (const auto& p : parts) out += p;
    }
    return out;
}

// A left-to-right run placed among right-to-left words: the blanks at its logical start and end
// face the other way once the runs are laid out right to left, so they stay between the run and its
// neighbours ("word 17" must not read "word17").
void MirrorEdgeBlanks(std::u16string& run) {
    // " 17" has one leading and no trailing blank, so it becomes "17 " and the blank still parts
    // it from the word drawn to its right. A run of nothing but blanks stays as it is.
    const size_t first = run.find_first_not_of(kBlank);
    if (first == std::u16string::npos) return;
    const size_t last = run.find_last_not_of(kBlank);
    const size_t trailing = run.size() - 1 - last;
    run = std::u16string(trailing, kBlank) + run.substr(first, last - first + 1) +
          std::u16string(first, kBlank);
}

void LogUnmatched(size_t count) {
    platform::Log::Error("[ArabicTool]There have " + std::to_string(count) + " tag not match.");
}

}  // namespace

// The last two ranges hold the presentation forms used for shaped letters, so Reverse still
// recognises text as Arabic after Convert.
bool ArabicTextTool::IsArabicChar(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool ArabicTextTool::HasArabicChar(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), IsArabicChar);
}

bool ArabicTextTool::IsArabicCharAfterSpace(std::u16string_view text, int index) {
    for (size_t i = static_cast<size_t>(index) + 1; i < text.size(); ++i) {
        if (text[i] != kBlank) return IsArabicChar(text[i]);
    }
    return false;
}

// Each Arabic run is shaped on its own, so letters on either side of a tag or a Latin word do not
// affect each other's form.
std::u16string ArabicTextTool::Convert(std::u16string_view text) {
    if (text.empty()) return {};
    std::u16string out = Builder();
    for (const auto& block : GenerateBlockList(text, false, false, false)) {
        out += HasArabicChar(block) ? platform::ShapeArabic(block) : block;
    }
    return out;
}

// Classes each character as Arabic-like or not and starts a new block when the class changes. Up
// to a NUL, which ends the scan, the blocks join back to the text, apart from mirrored brackets.
std::vector<std::u16string> ArabicTextTool::GenerateBlockList(std::u16string_view text, bool /*needSpacial*/,
                                                              bool isLinkPunction,
                                                              bool isConvertPunctuation) {
    std::vector<std::u16string> blocks;
    bool prev = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool arabicLike;
        // A blank goes with the Arabic word after it, even behind Latin text: "ab XY", with XY
        // Arabic, splits into "ab" and " XY". Other blanks count as non-Arabic.
        if (c == kBlank && IsArabicCharAfterSpace(text, static_cast<int>(i))) {
            arabicLike = true;
        } else if (isLinkPunction && prev && IsClosingPunctuation(c)) {
            // prev stays true, so several closing marks in a row, as in "):", all join the Arabic
            // run before them.
            arabicLike = true;
            // With a and b as Arabic letters, "(ab)" is stored as ")ab(" and ReverseBlock then
            // gives "(ba)", so the brackets still enclose the word.
            if (isConvertPunctuation) c = Mirror(c);
        } else if (isLinkPunction && IsOpeningPunctuation(c) && i + 1 < text.size() &&
                   IsArabicChar(text[i + 1])) {
            arabicLike = true;
            if (isConvertPunctuation) c = Mirror(c);
        } else {
            arabicLike = IsArabicChar(c);
        }
        if (blocks.empty() || arabicLike != prev) blocks.push_back(Builder());
        blocks.back().push_back(c);
        prev = arabicLike;
        if (c == 0) break;
    }
    return blocks;
}

// The size and colour starts lack the ">" because a value follows. Each kind has its own end text,
// so the other methods can pair tags by comparing the ends alone.
const std::vector<TagSt>& ArabicTextTool::TagList() {
    static const std::vector<TagSt> kinds = [] {
        std::vector<TagSt> list;
        for (auto [start, end] : {std::pair{u"<size=", u"</size>"}, std::pair{u"<color=", u"</color>"},
                                  std::pair{u"<b>", u"</b>"}, std::pair{u"<i>", u"</i>"}}) {
            TagSt tag;
            tag.start = start;
            tag.end = end;
            list.push_back(tag);
        }
        return list;
    }();
    return kinds;
}

// For a start tag, tag.start receives the whole token with its value, so it can be reopened
// elsewhere unchanged; for an end tag it is only the kind's start text. tag.line is left to the
// caller, and tag and type stay untouched when nothing is found.
bool ArabicTextTool::FindNextTag(std::u16string_view text, int startPos, TagSt& tag, TagType& type) {
    size_t pos = static_cast<size_t>(std::max(startPos, 0));
    while (pos < text.size()) {
        const size_t lt = text.find(u'<', pos);
        if (lt == std::u16string_view::npos) return false;
        const size_t gt = text.find(u'>', lt);
        if (gt == std::u16string_view::npos) return false;
        const std::u16string_view rest = text.substr(lt);
        for (const TagSt& kind : TagList()) {
            const bool isStart = rest.starts_with(kind.start);
            if (!isStart && !rest.starts_with(kind.end)) continue;
            type = isStart ? TagType::TAG_TYPE_START : TagType::TAG_TYPE_END;
            tag.start = isStart ? std::u16string(text.substr(lt, gt - lt + 1)) : kind.start;
            tag.end = kind.end;
            tag.pos = static_cast<int>(lt);
            tag.len = static_cast<int>(gt - lt + 1);
            return true;
        }
        // An unknown tag such as "<u>" is skipped and stays part of the ordinary text.
        pos = gt + 1;
    }
    return false;
}

bool ArabicTextTool::IsStartTag(std::u16string_view token) {
    for (const TagSt& kind : TagList()) {
        if (token.starts_with(kind.start) && token.find(u'>') == token.size() - 1) return true;
    }
    return false;
}

bool ArabicTextTool::IsEndTag(std::u16string_view token) {
    return std::any_of(TagList().begin(), TagList().end(),
                       [&](const TagSt& kind) { return token == kind.end; });
}

std::vector<std::u16string> ArabicTextTool::GenerateSectionList(std::u16string_view text) {
    std::vector<std::u16string> sections;
    TagSt tag;
    TagType type;
    int pos = 0;
    while (FindNextTag(text, pos, tag, type)) {
        if (tag.pos > pos) sections.emplace_back(text.substr(pos, tag.pos - pos));
        sections.emplace_back(text.substr(tag.pos, tag.len));
        pos = tag.pos + tag.len;
    }
    if (static_cast<size_t>(pos) < text.size()) sections.emplace_back(text.substr(pos));
    return sections;
}

// Cutting at tags first keeps tag tokens apart from the text, as IsStartTag and IsEndTag need.
// Brackets are not mirrored yet: "(ab)" turned into ")ab(" here would no longer be linked when
// ReverseSection splits it again.
std::vector<std::u16string> ArabicTextTool::GenerateNodeList(std::u16string_view text) {
    std::vector<std::u16string> nodes;
    for (const auto& section : GenerateSectionList(text)) {
        for (auto& block : GenerateBlockList(section, false, true, false)) nodes.push_back(std::move(block));
    }
    return nodes;
}

// Each Arabic node takes along the start tags directly before it and the end tags directly after
// it; the rest gathers in between. "ab", "<b>", "XY", "</b>", " 17" give "ab", "<b>XY</b>" and "
// 17". A tag spanning several sentences is parted from its partner, so PreDealTag has to follow.
std::vector<std::u16string> ArabicTextTool::GenerateSentenceListByNodeList(
    const std::vector<std::u16string>& nodes) {
    std::vector<std::u16string> sentences;
    std::u16string between = Builder();
    size_t i = 0;
    while (i < nodes.size()) {
        size_t arabic = i;
        while (arabic < nodes.size() && !HasArabicChar(nodes[arabic])) ++arabic;
        if (arabic == nodes.size()) {
            for (; i < nodes.size(); ++i) between += nodes[i];
            break;
        }
        // The search stops at i, so it takes no node that the previous sentence already used.
        size_t first = arabic;
        while (first > i && IsStartTag(nodes[first - 1])) --first;
        size_t last = arabic;
        while (last + 1 < nodes.size() && IsEndTag(nodes[last + 1])) ++last;
        for (; i < first; ++i) between += nodes[i];
        if (!between.empty()) sentences.push_back(std::exchange(between, Builder()));
        std::u16string sentence = Builder();
        for (; i <= last; ++i) sentence += nodes[i];
        sentences.push_back(std::move(sentence));
    }
    if (!between.empty()) sentences.push_back(std::move(between));
    return sentences;
}

// Keeps a stack of open tags across the entries: "<b><i>x" followed by "y</i></b>" becomes
// "<b><i>x</i></b>" and "<b><i>y</i></b>". Entries already balanced come out unchanged. End tags
// without a matching start are logged and left in the text.
void ArabicTextTool::PreDealTag(std::vector<std::u16string>& entries) {
    std::vector<TagSt> open;
    for (size_t index = 0; index < entries.size(); ++index) {
        const int line = static_cast<int>(index);
        std::u16string reopened = Builder();
        TagSt tag;
        TagType type;
        int pos = 0;
        while (FindNextTag(entries[index], pos, tag, type)) {
            pos = tag.pos + tag.len;
            tag.line = line;
            if (type == TagType::TAG_TYPE_START) {
                open.push_back(tag);
            } else if (open.empty()) {
                platform::Log::Error("[ArabicTool]The end tag[" + platform::Utf16ToUtf8(tag.end) +
                                     "] do not have start tag.\n");
            } else if (open.back().end == tag.end) {
                // Inserted at the front in closing order, so the outer tag ends up first.
                if (open.back().line < line) reopened.insert(0, open.back().start);
                open.pop_back();
            } else {
                platform::Log::Error("[ArabicTool]The start tag " + platform::Utf16ToUtf8(open.back().start) +
                                     " do not match end tag " + platform::Utf16ToUtf8(tag.end) + ".\n");
            }
        }
        // Tags still open here lie outside those closed in this entry, so prefix goes before
        // reopened. Tags opened in this entry need no prefix, and suffix closes the innermost tag
        // first.
        std::u16string prefix = Builder();
        std::u16string suffix = Builder();
        for (const TagSt& t : open) {
            if (t.line < line) prefix += t.start;
        }
        for (auto it = open.rbegin(); it != open.rend(); ++it) suffix += it->end;
        // Written only after the scan above, so the added tags are not counted.
        entries[index] = prefix + reopened + entries[index] + suffix;
    }
    if (!open.empty()) LogUnmatched(open.size());
}

// Expects the sections of one balanced sentence. "<b>", "XY", "</b>" becomes "</b>", "XY", "<b>",
// which the reversed join turns back into "<b>", "XY", "</b>".
void ArabicTextTool::SwapTag(std::vector<std::u16string>& sections) {
    std::vector<TagSt> open;
    for (size_t i = 0; i < sections.size(); ++i) {
        TagSt tag;
        TagType type;
        if (!FindNextTag(sections[i], 0, tag, type)) continue;
        if (tag.pos != 0) {
            platform::Log::Error("[ArabicTool][SwapTag]There have tag in block.\n");
            continue;
        }
        if (type == TagType::TAG_TYPE_START) {
            tag.line = static_cast<int>(i);
            open.push_back(tag);
        } else if (open.empty()) {
            platform::Log::Error("[ArabicTool][SwapTag]The end tag[" + platform::Utf16ToUtf8(tag.end) +
                                 "] do not have start tag.\n");
        } else if (open.back().end == tag.end) {
            // line holds the section index of the start token. Neither place lies beyond i, so the
            // loop does not meet the swapped tokens again.
            std::swap(sections[static_cast<size_t>(open.back().line)], sections[i]);
            open.pop_back();
        } else {
            platform::Log::Error("[ArabicTool][SwapTag]The start tag " +
                                 platform::Utf16ToUtf8(open.back().start) + " do not match end tag " +
                                 platform::Utf16ToUtf8(tag.end) + ".\n");
        }
    }
    if (!open.empty()) LogUnmatched(open.size());
}

std::u16string ArabicTextTool::ReverseBlock(std::u16string_view block) {
    // The reversed text is drawn left to right, where a mark lands on the letter before it: each
    // letter's marks therefore stay after it, or a mark ending a word would sit on the blank before
    // the next word.
    std::u16string out;
    out.reserve(block.size());
    size_t marks = 0;
    for (auto it = block.rbegin(); it != block.rend(); ++it) {
        if (IsArabicMark(*it)) {
            ++marks;
            continue;
        }
        out += *it;
        // it.base() points just behind the letter, where its skipped marks begin, so they keep
        // their own order: a, mark, b becomes b, a, mark.
        out.append(it.base(), it.base() + static_cast<std::ptrdiff_t>(marks));
        marks = 0;
    }
    out.append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(marks));
    return out;
}

// Reverses the characters of Arabic blocks only; tag tokens and Latin text keep theirs. rtl
// decides just the order of the blocks, so without it the Arabic letters are still reversed in
// place.
std::u16string ArabicTextTool::ReverseSection(std::u16string_view section, bool rtl) {
    std::vector<std::u16string> blocks = GenerateBlockList(section, false, true, true);
    for (auto& block : blocks) {
        if (HasArabicChar(block)) block = ReverseBlock(block);
    }
    return Join(blocks, rtl);
}

// Expects a line already in drawing order. "17. AB", with AB Arabic, arrives as "BA 17." and
// leaves as "BA .17", so a reader coming from the right meets the number before its period.
std::u16string ArabicTextTool::DealSpacialLine(std::u16string_view line) {
    size_t end = line.size();
    while (end > 0 && IsWhiteSpace(line[end - 1])) --end;
    const std::u16string_view t = line.substr(0, end);
    const std::u16string_view trailing = line.substr(end);
    if (t.size() <= 1 || t.back() != u'.') return std::u16string(line);

    std::u16string number;
    bool blankSeen = false;
    bool arabicBefore = false;
    for (size_t j = t.size() - 1; j-- > 0;) {
        const char16_t c = t[j];
        if (IsDigit(c)) {
            if (!blankSeen) number.insert(number.begin(), c);
        } else if (c == kBlank) {
            blankSeen = true;
        } else {
            arabicBefore = IsArabicChar(c);
            break;
        }
    }
    if (!arabicBefore || number.empty()) return std::u16string(line);
    // The collected digits touch the period, so the last occurrence is the right one even if the
    // number appears earlier in the line.
    const size_t at = t.rfind(number);
    return std::u16string(t.substr(0, at)) + std::u16string(trailing) + u"." + number;
}

// A negative length counts as zero, one past the end is cut to what is left, and text beyond the
// last length is left out. Lines are joined without a separator, so a caller that wants breaks
// adds them itself.
std::u16string ArabicTextTool::Reverse(std::u16string_view text, const std::vector<int>& lineLengths,
                                       bool rtl) {
    if (text.empty() || lineLengths.empty()) return {};
    std::vector<std::u16string> lines;
    size_t pos = 0;
    for (int length : lineLengths) {
        const size_t left = text.size() - pos;
        size_t take = static_cast<size_t>(std::max(length, 0));
        if (take > left) {
            platform::Log::Error("[ArabicTool]length is big:" + std::to_string(length) + " text.Length:" +
                                 std::to_string(left) + " text total: " + std::to_string(text.size()));
            take = left;
        }
        std::u16string line(text.substr(pos, take));
        pos += take;
        if (line.size() > 1 && line.back() == u'\n') line.pop_back();
        lines.push_back(std::move(line));
    }
    PreDealTag(lines);

    std::u16string out = Builder();
    for (const auto& line : lines) {
        std::vector<std::u16string> sentences = GenerateSentenceListByNodeList(GenerateNodeList(line));
        // In "<b>XY 17 ZW</b>" the two tags land in different sentences; each sentence gets its
        // own pair before SwapTag looks for one.
        PreDealTag(sentences);
        for (auto& sentence : sentences) {
            if (!HasArabicChar(sentence)) {
                if (rtl) MirrorEdgeBlanks(sentence);
                continue;
            }
            std::vector<std::u16string> sections = GenerateSectionList(sentence);
            // Needed only when the join below reverses the sections, and must come before it.
            if (rtl) SwapTag(sections);
            for (auto& section : sections) section = ReverseSection(section, rtl);
            sentence = Join(sections, rtl);
        }
        out += DealSpacialLine(Join(sentences, rtl));
    }
    return out;
}
