/*
 * Turns an ad format into a fixed lowercase word, or "?" for a value outside the enum.
 */
#include "platform/ads/AdFormat.h"

namespace flume {

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

}  // namespace flume
