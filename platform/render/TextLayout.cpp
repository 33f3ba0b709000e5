/*
 * Lays out text in a box: parses the markup, picks a face and advance for each character, cuts the
 * text into lines, splits each line into runs, and then places them. Characters, faces and
 * advances are parallel arrays sharing one index, and a line is a span over that index. Breaking
 * uses the advances of single characters, while the final widths come from measuring whole runs.
 * Alignment therefore has to wait until the runs of a line have been measured.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RichText.h"
#include "platform/render/Utf.h"

namespace platform {
namespace {

struct LineSpan {
    size_t begin;
    size_t end;  // exclusive; a line feed ending the line is inside it
};

// 0x3000 is the ideographic space. A no-break space is not listed, so it counts as ink and offers
// no break.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Blanks count as visible here; only markup and line-end characters do not.
bool IsVisibleChar(const TextChar& c) {
    return !c.markup && c.codePoint != '\n' && c.codePoint != '\r';
}

bool HasInk(const std::vector<TextChar>& chars, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        if (IsVisibleChar(chars[i]) && !IsBlank(chars[i].codePoint)) return true;
    }
    return false;
}

// The spans follow each other without gaps and cover all characters, markup included. Line feeds
// end a line even when wrapping is off.
std::vector<LineSpan> BreakLines(const std::vector<TextChar>& chars, const std::vector<float>& advances,
                                 bool wrap, float maxWidth) {
    std::vector<LineSpan> lines;
    size_t begin = 0;
    size_t breakAt = 0;  // where the current line may be cut; 0 = nowhere yet
    float width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const TextChar& c = chars[i];
        // Markup has no width and offers no break; it just stays inside the span around it.
        if (c.markup) continue;
        if (c.codePoint == '\n') {
            lines.push_back({begin, i + 1});
            begin = i + 1;
            breakAt = 0;
            width = 0;
            continue;
        }
        const bool blank = IsBlank(c.codePoint);
        const bool wide = FixedMetrics::IsWide(c.codePoint);
        // Blanks may hang past the edge; anything else that does not fit starts a new line.
        if (wrap && !blank && width + advances[i] > maxWidth + 1e-3f && HasInk(chars, begin, i)) {
            // Cuts at the last break, or right before this character if the line has none. With
            // advances of 10 and a width of 50, "abc defg" overflows at "e"; the break after the
            // blank is 4, so the lines are "abc " and "defg". The ink test above keeps a character
            // wider than the box from being cut off an empty line.
            const size_t cut = breakAt > begin ? breakAt : i;
            lines.push_back({begin, cut});
            begin = cut;
            breakAt = 0;
            width = 0;
            // The characters from the cut up to this one move to the new line, so their widths
            // count there: 10 for the "d" of the example.
            for (size_t k = cut; k < i; ++k) width += advances[k];
        }
        if (wide && i > begin) breakAt = i;
        width += advances[i];
        // The break lies after the character, so a blank stays at the end of the upper line, and
        // text of wide characters can wrap without blanks.
        if (blank || wide) breakAt = i + 1;
    }
    // Added even when it is empty, so there is at least one line: empty text gives one, and text
    // ending in a line feed gets an empty last line.
    lines.push_back({begin, chars.size()});
    return lines;
}

std::vector<TextRun> MakeRuns(std::string_view utf8, const std::vector<TextChar>& chars, LineSpan span,
                              const std::vector<int>& faces) {
    // Blanks, markup and line ends at the end of the line are left out, so hanging blanks do not
    // shift centred or right-aligned text. Leading blanks stay.
    size_t end = span.end;
    while (end > span.begin && (!IsVisibleChar(chars[end - 1]) || IsBlank(chars[end - 1].codePoint))) --end;
    std::vector<TextRun> runs;
    std::string_view lastScript = "Latn";
    for (size_t i = span.begin; i < end; ++i) {
        const TextChar& c = chars[i];
        if (!IsVisibleChar(c)) continue;
        std::string_view script = ScriptOf(c.codePoint);
        // Digits, blanks and punctuation have no script of their own and take that of the run
        // before them, so "ab 12" stays one run. At the start of a line there is no such run, and
        // the new run gets "Latn".
        if (script.empty()) script = runs.empty() ? std::string_view{} : std::string_view(runs.back().script);
        const Color color = c.colored ? c.color : Color::White();
        // A run has one face, one script and one colour, because it is measured as a unit. The
        // colored flag is compared as well: text marked white and unmarked text have equal colours
        // here but stay apart.
        const bool joins = !runs.empty() && runs.back().face == faces[i] &&
                           runs.back().colored == c.colored && runs.back().color == color &&
                           (script.empty() || runs.back().script == script);
        if (!joins) {
            TextRun run;
            run.face = faces[i];
            run.script = script.empty() ? lastScript : script;
            run.colored = c.colored;
            run.color = color;
            runs.push_back(std::move(run));
        }
        if (!script.empty()) lastScript = script;
        // Copies only the bytes of the character itself, so a tag between two characters that join
        // never enters the text of the run.
        runs.back().text.append(utf8.substr(c.byteOffset, c.byteLength));
    }
    return runs;
}

}  // namespace

// Gives a four-letter script tag, the same one, "Kana", for hiragana and katakana. Characters
// outside the listed ranges give an empty tag, which MakeRuns resolves from the text before them.
std::string_view ScriptOf(char32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return "Arab";
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return "Hang";
    if (c >= 0x3040 && c <= 0x30FF) return "Kana";
    if ((c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFD))
        return "Hani";
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F) ||
                        (c >= 0x1E00 && c <= 0x1EFF);
    return letter ? "Latn" : "";
}

std::vector<int> TextLayout::LineStarts() const {
    std::vector<int> starts;
    starts.reserve(lines.size());
    for (const TextLine& line : lines) starts.push_back(line.startCharIdx);
    return starts;
}

TextLayout LayoutText(std::string_view utf8, const TextSettings& s, GlyphMetrics& metrics) {
    const std::vector<TextChar> chars = ParseRichText(utf8, s.richText);
    // Markup and line ends keep face 0 and advance 0, which keeps the indexes in step with the
    // characters.
    std::vector<int> faces(chars.size(), 0);
    std::vector<float> advances(chars.size(), 0.0f);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (!IsVisibleChar(chars[i])) continue;
        faces[i] = metrics.FaceFor(s.font, chars[i].codePoint);
        advances[i] = metrics.Advance(faces[i], chars[i].codePoint, s.fontSize);
    }
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<LineSpan> spans = BreakLines(chars, advances, wrap, s.extents.x);

    const float skip = metrics.LineSkip(s.font, s.fontSize) * s.lineSpacing;
    if (s.verticalOverflow == VerticalWrapMode::Truncate && skip > 0) {
        // Only whole lines are kept, but at least one: a height of 50 with a skip of 20 leaves 2.
        // The small addition keeps a line that fits exactly from being lost to rounding.
        const auto fitting = static_cast<size_t>(std::floor((s.extents.y + 1e-3f) / skip));
        spans.resize(std::clamp<size_t>(fitting, 1, spans.size()));
    }
    // The face chosen for 'A' sets the baseline of all lines, whatever faces their runs use.
    const FaceMetrics primary = metrics.Face(metrics.FaceFor(s.font, 'A'), s.fontSize);

    TextLayout layout;
    const float totalHeight = skip * static_cast<float>(spans.size());
    // Two lines of 20 in a height of 100 start at 30 when centred. Text taller than the box gives
    // a negative top unless it is aligned to the upper edge.
    const float top = (s.extents.y - totalHeight) * AnchorShare(s.alignment, false);
    for (size_t n = 0; n < spans.size(); ++n) {
        const LineSpan span = spans[n];
        TextLine line;
        // An empty line at the very end has no first character, so it starts at the full UTF-16
        // length of the source.
        line.startCharIdx = span.begin < chars.size() ? static_cast<int>(chars[span.begin].utf16Index)
                                                      : static_cast<int>(Utf16Length(utf8));
        line.top = top + skip * static_cast<float>(n);
        line.height = skip;
        line.runs = MakeRuns(utf8, chars, span, faces);
        // Centres the primary face in the line: skip 24, height 20 and ascent 16 put the baseline
        // 18 below the line's top. Each run is then hung from it by its own ascent, so mixed faces
        // share one baseline.
        const float baseline = line.top + (skip - primary.height) / 2 + primary.ascent;
        for (TextRun& run : line.runs) {
            const FaceMetrics face = metrics.Face(run.face, s.fontSize);
            // Relative to the line's start for now; the line's x is added once its full width is
            // known.
            run.x = line.width;
            run.width = metrics.RunWidth(run.face, run.text, run.script, s.fontSize);
            run.top = baseline - face.ascent;
            run.height = face.height;
            line.width += run.width;
        }
        line.x = (s.extents.x - line.width) * AnchorShare(s.alignment, true);
        for (TextRun& run : line.runs) run.x += line.x;
        layout.size.x = std::max(layout.size.x, line.width);
        layout.lines.push_back(std::move(line));
    }
    // Counts the lines left after truncation, not those cut off.
    layout.size.y = totalHeight;
    return layout;
}

}  // namespace platform
