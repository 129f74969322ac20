/*
 * Reads a TrueType font with stb_truetype and answers with glyph images, advances and kerning in
 * pixels at the base size. open() parses the font and resets the cached values; load() does the
 * same and then prepares the atlas texture that glyph() draws into. The three lookups each fill a
 * map on first request and answer from it afterwards, while the shelf fields track where the next
 * glyph image goes.
 */
#include "platform/render/gl/GlFont.h"

#include "platform/render/gl/GlApi.h"
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace flume::gl {

namespace {
constexpr int kAtlasSize = 1024;
}

struct GlFont::Impl {
    // info points into these bytes rather than copying them, so they must stay in place and
    // unchanged while info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

GlFont::~GlFont() {
    if (texture_) glDeleteTextures(1, &texture_);
    delete impl_;
}

std::string GlFont::open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the font file " + path;
    auto* impl = new Impl;
    impl->data.assign(std::istreambuf_iterator<char>(in), {});
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        delete impl;
        return "the font file " + path + " is not a TrueType font";
    }
    // The old font goes only once the new one has parsed, so a failed open leaves the previous
    // font and its cached values usable. The maps are emptied because their values belong to the
    // old font.
    delete impl_;
    impl_ = impl;
    path_ = path;
    glyphs_.clear();
    advances_.clear();
    kerning_.clear();
    scale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = asc * scale_;
    descent_ = desc * scale_;
    lineGap_ = gap * scale_;
    return "";
}

std::string GlFont::load(const std::string& path) {
    if (std::string err = open(path); !err.empty()) return err;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<unsigned char> empty(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // Rows are tightly packed bytes; GL's default alignment of 4 would expect padding after each
    // 2-byte row below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A solid texel at the corner: rectangles sample it, so one texture serves the whole UI.
    unsigned char solid[4] = {255, 255, 255, 255};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RED, GL_UNSIGNED_BYTE, solid);
    shelfX_ = 4;
    shelfY_ = 0;
    shelfHeight_ = 4;
    return "";
}

float GlFont::advance(char32_t cp) {
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    float a = 0;
    if (impl_) {
        int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
        if (index == 0 && cp != U'?') return advances_.emplace(cp, advance(U'?')).first->second;  // drawn as '?'
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
        a = adv * scale_;
    }
    return advances_.emplace(cp, a).first->second;
}

const GlFont::Glyph& GlFont::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    // Measured only (open()): the advance, and nothing to draw.
    if (impl_ && !texture_) {
        g.advance = advance(cp);
        return glyphs_.emplace(cp, g).first->second;
    }
    if (impl_) {
        int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
        // Excluding '?' itself ends the recursion: a font without '?' goes on with glyph index 0.
        if (index == 0 && cp != U'?') {
            // The font lacks it: draw what it draws for '?'.
            Glyph q = glyph(U'?');
            return glyphs_.emplace(cp, q).first->second;
        }
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
        g.advance = adv * scale_;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline is stored as 128 and each pixel of distance changes the value by 128 / 6: 3
        // pixels outside gives 64, 6 pixels gives 0. For a shape with no outline, such as a space,
        // stb returns null and only the advance is kept.
        unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale_, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
        if (sdf && w > 0 && h > 0) {
            // A glyph that does not fit with its one-pixel gap starts a new row: at x = 1000 a
            // width of 30 needs 1031 of 1024, so it moves to x = 0 under the row's tallest glyph.
            if (shelfX_ + w + 1 > kAtlasSize) {
                shelfX_ = 0;
                shelfY_ += shelfHeight_ + 1;
                shelfHeight_ = 0;
            }
            // With no room left below, the glyph is cached as invisible but keeps its advance, so
            // text still spaces correctly.
            if (shelfY_ + h <= kAtlasSize) {
                glBindTexture(GL_TEXTURE_2D, texture_);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
                g.u0 = float(shelfX_) / kAtlasSize;
                g.v0 = float(shelfY_) / kAtlasSize;
                g.u1 = float(shelfX_ + w) / kAtlasSize;
                g.v1 = float(shelfY_ + h) / kAtlasSize;
                g.x0 = float(xoff);
                g.x1 = float(xoff + w);
                g.y0 = float(-(yoff + h));  // stb's y grows downwards
                g.y1 = float(-yoff);
                g.visible = true;
                shelfX_ += w + 1;
                shelfHeight_ = std::max(shelfHeight_, h);
            }
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs_.emplace(cp, g).first->second;
}

float GlFont::kerning(char32_t a, char32_t b) {
    if (!impl_) return 0;
    // Looked up in the font's tables once per pair: layout asks for every pair of every label
    // each frame.
    std::uint64_t key = (std::uint64_t(a) << 32) | b;
    // The pair's order counts: 'A' then 'V' has another key than 'V' then 'A'.
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    float k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * scale_;
    return kerning_.emplace(key, k).first->second;
}

}  // namespace flume::gl
