#pragma once
// Seeded damage to a text: the edits a bad copy, a careless hand or a broken download make. The
// same seed gives the same sequence of mutants, so a failure names a mutant that can be replayed.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace flume::test {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed, std::vector<std::string> tokens = {}) : rng_(seed), tokens_(std::move(tokens)) {}

    // One to four edits of `text`.
    std::string mutate(const std::string& text) {
        std::string s = text;
        const int edits = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < edits; ++i) edit(s);
        return s;
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    void edit(std::string& s) {
        const std::size_t at = pick(s.size() + 1);
        switch (pick(7)) {
            case 0:  // a flipped bit
                if (!s.empty()) s[at % s.size()] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // a random byte
                s.insert(at, 1, static_cast<char>(pick(256)));
                break;
            case 2:  // a cut-out run
                s.erase(at, 1 + pick(16));
                break;
            case 3: {  // a run repeated
                if (s.empty()) break;
                const std::size_t from = pick(s.size()), len = 1 + pick(32);
                s.insert(at, s.substr(from, len));
                break;
            }
            case 4:  // a token of the format where it does not belong
                if (!tokens_.empty()) s.insert(at, tokens_[pick(tokens_.size())]);
                break;
            case 5:  // a digit changed, so numbers leave their range
                for (std::size_t i = 0; i < s.size(); ++i) {
                    std::size_t j = (at + i) % s.size();
                    if (s[j] >= '0' && s[j] <= '9') {
                        s[j] = static_cast<char>('0' + pick(10));
                        break;
                    }
                }
                break;
            default:  // a line ending swapped
                for (std::size_t i = 0; i < s.size(); ++i) {
                    std::size_t j = (at + i) % s.size();
                    if (s[j] == '\n') {
                        s.replace(j, 1, pick(2) ? "\r\n" : "");
                        break;
                    }
                }
                break;
        }
    }

    std::mt19937_64 rng_;
    std::vector<std::string> tokens_;
};

}  // namespace flume::test
