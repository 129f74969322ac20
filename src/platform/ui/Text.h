#pragma once
// A text label. Its text is held as 16-bit code units (what the typewriter appends one at a
// time); setText(std::string) and textUtf8() convert at the edges.
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/ui/Graphic.h"

namespace flume {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

    const std::u16string& text() const { return text_; }
    void setText(std::u16string t) { text_ = std::move(t); }
    void setText(std::string_view utf8);
    void setText(const char* utf8) { setText(std::string_view(utf8)); }
    void setText(const std::string& utf8) { setText(std::string_view(utf8)); }
    std::string textUtf8() const;

    std::string font;  // empty: the default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // With bestFit the text is drawn at fontSize when it fits its box (wrapped at spaces), else
    // at the largest size down to bestFitMinSize at which it does: a longer text or a narrower
    // screen shrinks it rather than spilling it over the box.
    bool bestFit = false;
    int bestFitMinSize = 10;

private:
    std::u16string text_;
};

}  // namespace flume
