#pragma once
// Banner sizes: fixed ones, and the smart banner that spans the screen's width.
namespace flume {

enum class AdSize { Banner, LargeBanner, MediumRectangle, SmartBanner };

}  // namespace flume
