/*
 * Collects keywords and extras in a builder and copies them into a request that answers exact,
 * case-sensitive lookups.
 */
#include "platform/ads/AdRequest.h"

#include <algorithm>

namespace flume {

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}

// Copies rather than moves, so the builder can go on and later additions don't reach this request.
AdRequest AdRequest::Builder::build() const {
    AdRequest r;
    r.keywords_ = keywords_;
    r.extras_ = extras_;
    return r;
}

bool AdRequest::hasKeyword(const std::string& k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

// An extra stored with an empty value looks the same as a missing one; hasExtra tells them apart.
std::string AdRequest::extra(const std::string& key) const {
    auto it = extras_.find(key);
    return it == extras_.end() ? std::string() : it->second;
}

}  // namespace flume
