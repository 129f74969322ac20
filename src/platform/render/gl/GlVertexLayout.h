#pragma once
// The attributes of an interleaved buffer of float vertices, handed to the bound vertex array in
// order: the first at location 0, the next at 1, and so on, as the programs bind their inputs.
#include "platform/render/gl/GlApi.h"

#include <cstddef>
#include <initializer_list>

namespace flume::gl {

struct FloatAttribute {
    GLint components;    // floats in the attribute, 1 to 4
    std::size_t offset;  // bytes from the start of the vertex
};

inline void setFloatAttributes(GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
    GLuint location = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
}

}  // namespace flume::gl
