#pragma once
// A multicast notification. Handlers are called in the order they were added; a handler may add or
// remove handlers (the call goes to a snapshot). remove() takes the id that add() returned.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace flume {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Handler h) {
        Id id = ++nextId_;
        handlers_.push_back({id, std::move(h)});
        return id;
    }
    bool remove(Id id) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void operator()(Args... args) const {
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            // Skip handlers removed by an earlier handler of this same call.
            bool still = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& x) { return x.id == e.id; });
            if (still) e.fn(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    Id nextId_ = 0;
};

}  // namespace flume
