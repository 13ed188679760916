#include "menulook/text_measure.h"

#include "menulook/font_layout.h"

namespace corvane::menulook {

int FontFileMeasure::Width(std::string_view text, const std::string& font, float scale) const {
    if (font.empty()) return 0;
    if (const GameFont* gameFont = fonts_ ? fonts_(font) : nullptr) {
        return TextWidth(*gameFont, text, scale);
    }
    return standIn_ ? standIn_->Width(text, font, scale) : 0;
}

}  // namespace corvane::menulook
