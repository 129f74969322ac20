// The objective typed on its panel as the renderer lays it out: from the first letter on, the
// label is laid out for the whole objective, so that what is typed so far sits where it will stay,
// a word starts on the line it ends on, and nothing typed is left out or drawn twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlText.h"
#include "platform/render/gl/GlUiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playflow/gameManager.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

std::u32string inked(std::u32string s) {
    std::erase_if(s, [](char32_t c) { return c == U' ' || c == U'\n'; });
    return s;
}

class TypedTextTest : public test::SceneRig {};

TEST_F(TypedTextTest, TheObjectiveIsLaidOutWholeWhileItTypes) {
    std::string error;
    const std::string path = gl::GlFont::findDejaVu(error);
    ASSERT_FALSE(path.empty()) << error;
    gl::GlFont font;
    ASSERT_EQ(font.open(path), "");
    ui().setScreenSize(540, 960);
    PlayerPrefs::setInt(PrefKeys::Level_Number, 3);  // "A fast curve waits at the bottom: ..."
    load("GamePlay");
    Text* label = gameManager::instance->textComp.get();
    ASSERT_NE(label, nullptr);
    const std::u32string whole = gl::GlText::codepoints(std::string_view(gameManager::instance->objectiveText()));
    const float scale = label->canvas()->scaleFactor();
    const gl::TextStyle style = gl::GlUiRenderer::styleOf(*label, scale, label->color);
    const Rect box = label->rectTransform()->screenRect();
    const gl::TextLayout final = gl::GlText::layout(font, whole, box, style);
    ASSERT_GE(final.lines.size(), 2u) << "an objective that wraps";
    std::size_t typed = 0;
    for (int frame = 0; frame < 60 * 20 && typed < whole.size(); ++frame) {
        tick();
        const std::u32string now = gl::GlText::codepoints(std::u16string_view(label->text()));
        if (now.empty() || now.size() == typed) continue;
        typed = now.size();
        SCOPED_TRACE(label->textUtf8());
        ASSERT_EQ(gl::GlText::codepoints(std::u16string_view(label->laidOutText())), whole);
        const gl::TextLayout shown = gl::GlText::prefix(gl::GlText::layout(font, whole, box, style), typed);
        std::u32string drawn;
        for (std::size_t n = 0; n < shown.lines.size(); ++n) {
            EXPECT_EQ(final.lines[n].rfind(shown.lines[n], 0), 0u) << "line " << n << " as it will end";
            EXPECT_EQ(shown.origins[n].x, final.origins[n].x);
            EXPECT_EQ(shown.origins[n].y, final.origins[n].y);
            drawn += shown.lines[n];
        }
        EXPECT_EQ(inked(drawn), inked(now)) << "what is typed, no more and no less";
    }
    EXPECT_EQ(typed, whole.size());
}

// Text another component wrote over the typing is laid out as itself.
TEST_F(TypedTextTest, ALabelThatNoLongerHoldsAStartOfItsLayoutTextIsLaidOutAsItIs) {
    GameObject* go = make("Label");
    Text* t = go->addComponent<Text>();
    t->setLayoutText(u"Slide down to the pool");
    for (const auto& [text, laid] : {std::pair{u"", u"Slide down to the pool"}, {u"Slide d", u"Slide down to the pool"},
                                     {u"Slide down to the pool", u"Slide down to the pool"}, {u"GO!", u"GO!"},
                                     {u"Slide down to the pool!", u"Slide down to the pool!"}}) {
        t->setText(std::u16string(text));
        EXPECT_EQ(t->laidOutText(), std::u16string(laid));
    }
}

}  // namespace
}  // namespace flume
