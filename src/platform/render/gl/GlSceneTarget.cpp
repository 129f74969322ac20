/*
 * Keeps an offscreen colour and depth buffer for the scene and copies its colour to the window at
 * another size. In a frame that redraws the scene, bind() comes first, then the scene, then a
 * veil() for each see-through layer, then present(); an unchanged scene needs present() alone, as
 * the buffers keep their content between frames. Two flags remember what the driver refused:
 * failed_ ends the use of the picture, and blit_ chooses how present() copies it.
 */
#include "platform/render/gl/GlSceneTarget.h"

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContextProfile.h"

namespace flume::gl {

namespace {

const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen; the picture's corners at the screen's.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is written as 1, so the alpha that the scene's materials left in the picture does not
// reach the window.
const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

const char* kVeilVertex = R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kVeilFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

}  // namespace

GlSceneTarget::~GlSceneTarget() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::string GlSceneTarget::init() {
    if (std::string err = stretch_.build(kStretchVertex, kStretchFragment, {}); !err.empty()) return err;
    if (std::string err = veil_.build(kVeilVertex, kVeilFragment, {}); !err.empty()) return err;
    glGenVertexArrays(1, &vao_);
    // Only the starting choice; present() gives up blitting if the driver refuses it.
    blit_ = GlContextProfile::blitsCheaply();
    return "";
}

// Zeroed ids and sizes make the next bind() build new buffers, and make a second call do nothing.
void GlSceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// With an unchanged size the buffers and their content are left as they are. A new size discards
// the picture, so the caller has to draw the scene again before presenting it.
bool GlSceneTarget::bind(int width, int height) {
    if (failed_) return false;
    if (!framebuffer_ || width != width_ || height != height_) {
        release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear both ways: stretched up it is soft, never blocky.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Linear filtering reaches half a texel past the border; with the default repeat, the
        // opposite edge would bleed in.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Depth is only tested while drawing and never sampled, so a renderbuffer is enough.
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Never asked again: the scene is drawn straight to the window from now on.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            failed_ = true;
            return false;
        }
        // Recorded only once the framebuffer is complete, so the sizes always describe buffers
        // that exist.
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GlSceneTarget::veil(Color color) {
    glDisable(GL_DEPTH_TEST);
    // The triangle winds counter-clockwise, a back face under the clockwise front that the scene
    // pass leaves set, so culling would drop it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    veil_.use();
    veil_.set("uColor", color);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlSceneTarget::present(unsigned window, int width, int height) {
    if (blit_) {
        // A filtered blit, where it is the cheaper way. It is refused where the window's buffer is
        // multisampled: then, and from then on, the picture is drawn as a textured triangle instead.
        while (glGetError() != GL_NO_ERROR) {
        }
        // Reading from the picture while drawing to the window needs the two bindings set apart;
        // GL_FRAMEBUFFER below joins them again.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Older errors were drained before the blit, so one found here comes from these calls. The
        // triangle path below then shows this same frame, and blit_ stays false.
        blit_ = glGetError() == GL_NO_ERROR;
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        glViewport(0, 0, width, height);
        if (blit_) return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch_.use();
    stretch_.set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Leaves the picture unbound, so it is not set up for sampling while a later frame draws into
    // it.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace flume::gl
