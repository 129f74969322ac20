#pragma once
// The UI's typeface: the DejaVu font (found by findDejaVu), drawn from signed-distance glyphs
// (stb_truetype) kept in one texture. A glyph is made the first time a text uses it, so start-up
// costs nothing per glyph, and one glyph size serves every text size with sharp edges.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace flume::gl {

class GlFont {
public:
    // Where a glyph lies in the atlas and how it sits on the baseline, in units of the font's
    // em at kBaseSize pixels (scale by pixelSize / kBaseSize); y up from the baseline.
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
        bool visible = false;  // spaces and glyphs the font lacks draw nothing
    };

    static constexpr float kBaseSize = 48;  // pixels per em of the distance glyphs
    static constexpr int kPadding = 6;      // distance range around each glyph, in pixels

    GlFont() = default;
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // The file of the DejaVu font (bold, the game's look): the one fontconfig matches on the
    // desktop, the one shipped with the data in the browser; empty with `error` set when none is
    // found.
    static std::string findDejaVu(std::string& error);
    // Reads the font and makes its atlas (needs a current GL context). Empty on success.
    std::string load(const std::string& path);
    // Reads the font for measuring only, with no GL at all: advances, kerning and the vertical
    // metrics answer as after load(); glyphs draw nothing. Empty on success.
    std::string open(const std::string& path);

    const Glyph& glyph(char32_t codepoint);
    // How far a glyph moves the pen, in base pixels, without making its drawing (text layout).
    float advance(char32_t codepoint);
    float kerning(char32_t a, char32_t b);  // in base pixels
    float ascent() const { return ascent_; }       // above the baseline, base pixels
    float descent() const { return descent_; }     // below it (negative)
    float lineGap() const { return lineGap_; }
    unsigned texture() const { return texture_; }
    const std::string& path() const { return path_; }

private:
    struct Impl;
    Impl* impl_ = nullptr;
    std::string path_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<std::uint64_t, float> kerning_;  // by the pair's code points
    float ascent_ = 0, descent_ = 0, lineGap_ = 0, scale_ = 1;
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace flume::gl
