/*
 * Loads a text resource and cuts it into pieces in one pass: "a!b\r\nc" gives "a", "b", "c", and
 * an empty text gives one empty piece.
 */
#include "framework/core/IOperateMgr.h"

#include "platform/data/Resources.h"

std::vector<std::string> IOperateMgr::ResourcesFile(const std::string& name) const {
    const auto asset = platform::Resources().LoadText(name);
    if (!asset) return {};
    std::vector<std::string> pieces{""};
    const std::string& text = asset->text;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (crlf || text[i] == '!') {
            pieces.emplace_back();
            // Steps over the '\n' too, or it would open the next piece.
            if (crlf) ++i;
            continue;
        }
        pieces.back() += text[i];
    }
    return pieces;
}
