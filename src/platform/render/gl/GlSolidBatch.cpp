/*
 * Solids are gathered on the CPU and drawn with one indexed call. Each add moves a mesh's corners
 * into world space and appends them to shared vertex and index arrays, which draw uploads. Drawing
 * does not empty the arrays, so a new set of solids starts with clear. GL objects are first made
 * by a draw that has triangles, so gathering needs no context.
 */
#include "platform/render/gl/GlSolidBatch.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace flume::gl {

namespace {

// Rounds to the nearest byte after clamping, so 0.5 gives 128 and 1.7 gives 255. The colour's own
// alpha is ignored: the fourth byte is always 255.
void toBytes(Color c, std::uint8_t (&out)[4]) {
    int i = 0;
    for (float x : {c.r, c.g, c.b, 1.0f}) out[i++] = static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The names stay zero until the first draw with triangles; after that, destruction needs the GL
// context current.
GlSolidBatch::~GlSolidBatch() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Leaves uploadedIndices_ alone, since it describes what the GL buffer still holds.
void GlSolidBatch::clear() {
    vertices_.clear();
    indices_.clear();
    solids_ = 0;
}

void GlSolidBatch::add(const MeshShape& mesh, const Mat4& model, Color color, Color emission) {
    // Taken before any corner is appended: after a mesh of 24 corners, the next one's index 5
    // becomes 29.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::array<float, 9> n = model.normalMatrix();
    Vertex v{};
    toBytes(color, v.color);
    toBytes(emission, v.emission);
    for (std::size_t i = 0; i < mesh.keptPositions.size(); ++i) {
        const Vector3 p = model.transformPoint(mesh.keptPositions[i]);
        const Vector3& q = mesh.keptNormals[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        // The nine values are read as three columns of three; the result is not normalised here.
        for (std::size_t r = 0; r < 3; ++r) v.normal[r] = n[r] * q.x + n[3 + r] * q.y + n[6 + r] * q.z;
        vertices_.push_back(v);
    }
    const bool mirrored = model.determinant3() < 0;
    // Leftover indices that make no whole triangle are skipped.
    for (std::size_t i = 0; i + 2 < mesh.keptIndices.size(); i += 3) {
        const std::uint32_t a = mesh.keptIndices[i], b = mesh.keptIndices[i + 1], c = mesh.keptIndices[i + 2];
        indices_.insert(indices_.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
    ++solids_;
}

void GlSolidBatch::draw() {
    if (indices_.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The vertex array must be bound first, because it records the index buffer and the
        // attribute pointers set below.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, emission)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    // The same solids in the same order make the same triangles: the upload is kept.
    if (indices_ != uploadedIndices_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(), GL_STREAM_DRAW);
        uploadedIndices_ = indices_;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace flume::gl
