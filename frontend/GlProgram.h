#pragma once
// A linked GLSL program and its uniform locations. Shaders are written as `#version 330 core` without
// desktop-only features, so that the same text compiles as GLSL ES 3.00 once the version line is swapped.

#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the driver's log in `error`.
    bool build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    /// -1 when the program has no such active uniform (the driver may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
