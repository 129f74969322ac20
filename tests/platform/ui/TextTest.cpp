// Texts as 16-bit code units with UTF-8 at the edges; image fill limits.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEncoding.h"

namespace flume {
namespace {

TEST(TextEncoding, Utf8ToCodeUnitsAndBack) {
    struct Case {
        std::string utf8;
        std::u16string units;
        std::string back;  // what converting the units back gives
    };
    const Case cases[] = {
        {" LOADING\nPLEASE WAIT\n...", u" LOADING\nPLEASE WAIT\n...", " LOADING\nPLEASE WAIT\n..."},
        {"caf\xC3\xA9", u"caf\u00E9", "caf\xC3\xA9"},
        {"\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},  // two code units
        {"a\xFFz", u"a\uFFFDz", "a\xEF\xBF\xBDz"},                // not UTF-8
        {"a\xE2\x82", u"a\uFFFD", "a\xEF\xBF\xBD"},               // cut short
        {"\xC0\xAF", u"\uFFFD", "\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", u"\uFFFD", "\xEF\xBF\xBD"},              // an encoded surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.units), c.back) << c.utf8;
    }
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
    // Half of a pair, as a typewriter leaves it between two steps.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

TEST(TextLabel, HoldsCodeUnits) {
    Text t;
    t.setText("caf\xC3\xA9");
    EXPECT_EQ(t.text().size(), 4u);
    t.setText(t.text() + u'!');
    EXPECT_EQ(t.textUtf8(), "caf\xC3\xA9!");
}

TEST(ImageFill, ClampedToZeroOne) {
    Image img;
    for (auto [in, out] : {std::pair{0.15f, 0.15f}, {-1.0f, 0.0f}, {2.0f, 1.0f}}) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out);
    }
}

}  // namespace
}  // namespace flume
