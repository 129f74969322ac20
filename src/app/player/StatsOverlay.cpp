/*
 * Draws five text lines over a dark translucent box near the bottom-left corner, all within one
 * call that keeps no state. The figures are formatted first from the profiler's averages and the
 * scene counts, then the text is measured, because the box must be sized to the widest line and
 * painted before the text that lies on it.
 */
#include "app/player/StatsOverlay.h"

#include <cstdio>
#include <vector>

#include "app/player/FrameProfiler.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlText.h"

namespace flume {

void StatsOverlay::draw(gl::GlCanvas& canvas, gl::GlFont& font, int width, int height, const FrameProfiler& profiler,
                        const gl::SceneStats& scene, const std::string& renderer) const {
    if (!visible) return;
    const FrameProfiler::Times& t = profiler.average();
    char buf[4][160];
    std::snprintf(buf[0], sizeof buf[0], "%.0f fps  %.2f ms", profiler.fps(), t.frame);
    std::snprintf(buf[1], sizeof buf[1], "update %.2f  physics %.2f  render %.2f ms", t.update, t.physics, t.render);
    std::snprintf(buf[2], sizeof buf[2], "swap %.2f ms", t.swap);
    std::snprintf(buf[3], sizeof buf[3], "%d draws  %d triangles  %d particles", scene.drawCalls, scene.triangles, scene.particles);
    std::vector<std::string> lines{buf[0], buf[1], buf[2], buf[3], renderer};
    // Text size follows the shorter side of the window: 1080 gives 30, and below 432 the floor of
    // 12 keeps it legible.
    const float px = std::max(12.0f, float(std::min(width, height)) / 36.0f);
    const float lh = gl::GlText::lineHeight(font, px);
    const float pad = px * 0.5f;
    float w = 0;
    std::vector<std::u32string> text;
    for (const auto& l : lines) {
        text.push_back(gl::GlText::codepoints(std::string_view(l)));
        w = std::max(w, gl::GlText::width(font, text.back(), px));
    }
    Rect box{pad, pad, w + 2 * pad, lh * float(lines.size()) + 2 * pad};
    (void)height;
    canvas.rect(box, Color{0, 0, 0, 0.6f}, pad);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The y axis points up, so rows are laid down from the top edge: row 0 sits highest, and
        // the last one ends one pad above the bottom of the box.
        Rect line{box.x + pad, box.yMax() - pad - lh * float(i + 1), w, lh};
        gl::GlText::draw(canvas, font, text[i], line, {px, TextAnchor::MiddleLeft, 1, i == 0 ? Color{0.6f, 1, 0.6f, 1} : Color::white()});
    }
}

}  // namespace flume
