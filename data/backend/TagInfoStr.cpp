/*
 * Builds one line from the labels in list order; none gives "{  }".
 */
#include "data/backend/TagInfoStr.h"

std::string TagInfoStr::ToString() const {
    std::string text = "{ ";
    for (const TagLabelInfo& info : label_info)
        text += " " + std::to_string(info.id) + " : " + info.label + "  ";
    return text + " }";
}
