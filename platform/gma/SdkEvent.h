#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace GoogleMobileAds {

// An SDK event: subscribed on the main thread, raised on the SDK's thread. Handlers are copied
// under the lock and called outside it, so a handler may subscribe, unsubscribe or take long.
template <class... Args>
class SdkEvent final {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        std::lock_guard lock(_mutex);
        int token = _nextToken++;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(int token) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [token](const Entry& entry) { return entry.token == token; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    int SubscriberCount() const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_handlers.size());
    }
    void Invoke(Args... args) const {
        std::vector<Entry> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (const Entry& entry : handlers) {
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    mutable std::mutex _mutex;
    std::vector<Entry> _handlers;
    int _nextToken = 1;
};

}  // namespace GoogleMobileAds
