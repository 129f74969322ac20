/*
 * Converts a label's text at its UTF-8 edges.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TextEncoding.h"

namespace flume {

void Text::setText(std::string_view utf8) { text_ = utf8ToUtf16(utf8); }
std::string Text::textUtf8() const { return utf16ToUtf8(text_); }

const std::u16string& Text::laidOutText() const {
    // An empty text_ passes too, so an untyped label is laid out whole.
    const bool typing = text_.size() <= layoutText_.size() && layoutText_.compare(0, text_.size(), text_) == 0;
    return typing ? layoutText_ : text_;
}

}  // namespace flume
