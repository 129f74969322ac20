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

    // The whole text the label is being typed towards. While the label holds a start of it, the
    // label is laid out as if it held all of it (lines broken, size fitted and block placed for
    // the whole) and only what it holds is drawn: a word typed at a line's end starts on the line it
    // will end on, and the lines stay where they are as more come. Empty: no such text.
    void setLayoutText(std::u16string whole) { layoutText_ = std::move(whole); }
    // What the label is laid out as: the layout text while the label holds a start of it, else its text.
    const std::u16string& laidOutText() const;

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
    std::u16string layoutText_;
};

}  // namespace flume
