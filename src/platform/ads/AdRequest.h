#pragma once
// What one ad load asks the network for: targeting keywords and text extras (for example the
// non-personalised marker). Made with the builder, then immutable.
#include <map>
#include <string>
#include <vector>

namespace flume {

class AdRequest {
public:
    class Builder {
    public:
        Builder& addKeyword(std::string keyword);
        Builder& addExtra(std::string key, std::string value);  // a key given twice keeps the last value
        AdRequest build() const;

    private:
        std::vector<std::string> keywords_;
        std::map<std::string, std::string> extras_;
    };

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    bool hasKeyword(const std::string& k) const;
    // The extra's value, or empty when the request has no such extra.
    std::string extra(const std::string& key) const;
    bool hasExtra(const std::string& key) const { return extras_.count(key) != 0; }

private:
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
};

}  // namespace flume
