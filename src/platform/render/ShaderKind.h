#pragma once
namespace flume {

// How a material is shaded: lit opaque, the animated water of the slides, unlit (sky, effects) or
// alpha-blended.
enum class ShaderKind { Lit, Water, Unlit, Transparent };

}  // namespace flume
