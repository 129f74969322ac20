#pragma once
// What a layer is playing: the state's hashes and how far through it the layer is.
#include <string_view>

namespace flume {

struct AnimatorStateInfo {
    int fullPathHash = 0;      // hash of "LayerName.StateName"
    int shortNameHash = 0;     // hash of "StateName"
    float normalizedTime = 0;  // cycles played: 0 at entry, 1 after one length, keeps growing
    float length = 0;          // seconds per cycle
    float speed = 1;
    bool loop = true;

    // Whether the state is called `name` ("Idle") or its full path is `name` ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

}  // namespace flume
