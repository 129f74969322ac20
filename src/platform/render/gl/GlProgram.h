#pragma once
// A linked vertex + fragment shader program with its uniform locations looked up once by name.
// A shader that does not compile is an engine bug: build() returns the driver's log.
#include <string>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mat4.h"

namespace flume::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages (GLSL 330 core; the version line is added) and links them with the
    // attribute locations in the order given ("aPosition", "aNormal", ...). Empty on success.
    std::string build(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes);
    void use() const;
    unsigned id() const { return program_; }

    int uniform(const char* name);
    void set(const char* name, float v);
    void set(const char* name, int v);
    void set(const char* name, Vector3 v);
    void set(const char* name, Color c);
    void set(const char* name, float x, float y);
    void set(const char* name, const Mat4& m);
    void setMat3(const char* name, const float* columnMajor3x3);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace flume::gl
