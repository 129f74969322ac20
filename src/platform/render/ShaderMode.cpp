/*
 * Turns the mode table into the #define lines for one shader build; Water, for instance, gets
 * MODE_WATER 1 and MODE 1.
 */
#include "platform/render/ShaderMode.h"

namespace flume {

std::string shaderModeDefines(ShaderMode mode, bool pointLights) {
    const ShaderModeRow& row = shaderModeRow(mode);
    std::string s;
    for (const ShaderModeRow& r : kShaderModes)
        s += "#define MODE_" + std::string(r.name) + " " + std::to_string(static_cast<int>(r.mode)) + "\n";
    s += "#define MODE " + std::to_string(static_cast<int>(mode)) + "\n";
    s += std::string("#define CORNER_LIT ") + (row.litAtCorners ? "1" : "0") + "\n";
    s += std::string("#define WORLD_SPACE ") + (row.worldSpace ? "1" : "0") + "\n";
    // The row can veto the caller: LitSolid gets POINT_LIGHTS 0 even when pointLights is true.
    s += std::string("#define POINT_LIGHTS ") + (pointLights && row.pointLights ? "1" : "0") + "\n";
    return s;
}

}  // namespace flume
