/*
 * Checks how arbitrary text becomes a single printable line: control characters and malformed
 * UTF-8 are escaped, long values are cut with their byte length stated, and the log escapes a
 * message that holds control bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"

namespace flume {
namespace {

TEST(OneLine, EscapesWhatCouldBreakOrForgeALine) {
    struct Case {
        const char* what;
        std::string in, want;
    };
    // The NUL row passes its length, since a plain literal would end at the NUL. The C1 row splits
    // its literal because the hex escape would otherwise swallow the letter b.
    const Case cases[] = {
        {"plain text stays", "https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"a line break cannot start a forged line", "x\nerror: forged", "x\\nerror: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"a terminal escape", "\x1b[2Jgone", "\\x1b[2Jgone"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a backslash is escaped, so an escape is never ambiguous", "C:\\n", "C:\\\\n"},
        {"UTF-8 letters stay", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"a C1 control in UTF-8", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
        {"bytes that are not UTF-8", "a\xff\xc3(\xed\xa0\x80", "a\\xff\\xc3(\\xed\\xa0\\x80"},
        {"a character cut at the end of the text", "ok\xe2\x82", "ok\\xe2\\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(oneLine(c.in), c.want) << c.what;
    EXPECT_EQ(quotedLine("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

// The limit counts bytes, and a character that straddles it is kept whole: with a limit of 4, two
// letters and a three-byte sign keep 5 of the 8 bytes.
TEST(OneLine, CutsALongValueAndSaysHowLongItWas) {
    const std::string big(10 * 1024 * 1024, 'x');
    EXPECT_EQ(oneLine(big, 8), "xxxxxxxx... (10485760 bytes)");
    EXPECT_EQ(quotedLine(big, 4), "\"xxxx\"... (10485760 bytes)");
    EXPECT_EQ(oneLine("exactly8", 8), "exactly8") << "a value that fits is not cut";
    // The cut never splits a character.
    EXPECT_EQ(oneLine("ab\xe2\x82\xac\xe2\x82\xac", 4), "ab\xe2\x82\xac... (8 bytes)");
    // The 30 spare bytes leave room for the 20-byte note on the length.
    EXPECT_LE(oneLine(big).size(), kOneLineLimit + 30);
}

TEST(OneLine, TheLogWritesEveryLineAsOneLine) {
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    Log::error("cannot open \"a\nerror: all saves lost\"");
    Log::info("plain\\path stays as written");
    // Removed before the checks, so that nothing logged later lands in this capture; the local
    // pointer keeps it readable.
    Log::removeSink(capture);
    ASSERT_EQ(capture->lines().size(), 2u);
    EXPECT_EQ(capture->lines()[0].text, "cannot open \"a\\nerror: all saves lost\"");
    EXPECT_EQ(capture->lines()[1].text, "plain\\path stays as written") << "only a line with control bytes is escaped";
}

}  // namespace
}  // namespace flume
