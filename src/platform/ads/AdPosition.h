#pragma once
// Where on the screen a banner sits.
namespace flume {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace flume
