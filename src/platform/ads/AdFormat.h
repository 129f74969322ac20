#pragma once
// The three kinds of ad the SDK serves.
namespace flume {

enum class AdFormat { Banner, Interstitial, Rewarded };

const char* adFormatName(AdFormat f);

}  // namespace flume
