#pragma once
// The ways a surface is shaded, one table for all who need them: the draw list gives each item its
// mode, the backend builds one program per row (each with and without point lights where the row
// allows them), and the shader source is compiled per row with the row's number as MODE, every
// row's name as a number (`MODE_WATER` ...) and the row's traits as flags, so that its `#if`s read
// names, never numbers. A software rasteriser may run every side of a branch: each mode runs only
// its own arithmetic.
#include <array>
#include <cstdint>
#include <string>

namespace flume {

enum class ShaderMode : std::uint32_t {
    Lit,             // lit per pixel, both sides
    Water,           // the slides' water: lit per pixel with a sheen running along the track
    Unlit,           // its colour as it is
    TranslucentLit,  // lit per pixel with a stronger highlight, alpha-blended
    LitSolid,        // the skin of a solid, only its fronts drawn, lit at its corners
    SolidBatch,      // many lit solids at once, already in world space with their colours at their corners
};

struct ShaderModeRow {
    ShaderMode mode;
    const char* name;      // the shader's MODE_<name>
    bool litAtCorners;     // CORNER_LIT: lit per vertex (a few thousand times a frame, not half a million)
    bool worldSpace;       // WORLD_SPACE: positions already in the world, colours per vertex, no model matrix
    bool pointLights;      // also built with POINT_LIGHTS (a per-pixel loop over up to four lights)
};

inline constexpr std::array<ShaderModeRow, 6> kShaderModes{{
    {ShaderMode::Lit, "LIT", false, false, true},
    {ShaderMode::Water, "WATER", false, false, true},
    {ShaderMode::Unlit, "UNLIT", false, false, true},
    {ShaderMode::TranslucentLit, "TRANSLUCENT_LIT", false, false, true},
    {ShaderMode::LitSolid, "LIT_SOLID", true, false, false},
    {ShaderMode::SolidBatch, "SOLID_BATCH", true, true, false},
}};

constexpr bool shaderModesInOrder() {
    for (std::size_t i = 0; i < kShaderModes.size(); ++i)
        if (static_cast<std::size_t>(kShaderModes[i].mode) != i) return false;
    return true;
}
static_assert(shaderModesInOrder(), "kShaderModes lists each mode at its own number");

constexpr const ShaderModeRow& shaderModeRow(ShaderMode mode) { return kShaderModes[static_cast<std::size_t>(mode)]; }

// The lines that open the shader source of `mode`: its number, every mode's name, its traits and
// whether the point lights are in it.
std::string shaderModeDefines(ShaderMode mode, bool pointLights);

}  // namespace flume
