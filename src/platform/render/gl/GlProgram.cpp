/*
 * Builds a shader program from two sources and sends uniforms to it by name. build() comes first,
 * then use(), then the setters: they act on whichever program is in use and do not bind this one
 * themselves. Locations are remembered in uniforms_, which is not emptied by build(), so an object
 * is meant to be built once.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContextProfile.h"

#include <vector>

namespace flume::gl {

namespace {

std::string compile(GLuint shader, const char* source) {
    // The preamble goes in front because GLSL wants its version line before any other code.
    const char* parts[] = {GlContextProfile::shaderPreamble(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return "";
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so that an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    return std::string(log.data());
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::build(const char* vertex, const char* fragment,
                             std::initializer_list<const char*> attributes) {
    GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
    std::string err = compile(vs, vertex);
    if (err.empty()) err = compile(fs, fragment);
    if (!err.empty()) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return "shader: " + err;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    GLuint location = 0;
    // Bound locations take effect at the next link, so this has to come before glLinkProgram.
    for (const char* a : attributes) glBindAttribLocation(program_, location++, a);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return "";
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    return std::string("shader link: ") + log;
}

void GlProgram::use() const { glUseProgram(program_); }

// A name the program does not use gives -1, which is remembered as well; GL ignores a glUniform
// call with that location, so callers may set uniforms that a variant lacks.
int GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, Vector3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
void GlProgram::set(const char* name, Color c) { glUniform4f(uniform(name), c.r, c.g, c.b, c.a); }
void GlProgram::set(const char* name, float x, float y) { glUniform2f(uniform(name), x, y); }
void GlProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.data());
}

void GlProgram::setMat3(const char* name, const float* m) {
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, m);
}

}  // namespace flume::gl
