#pragma once
#include <functional>
#include <utility>
#include <vector>

// Subscribers called in order; subscribing or unsubscribing while it is raised is safe.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        int token = _nextToken++;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(int token) {
        for (auto& entry : _handlers) {
            if (entry.token == token) {
                entry.handler = nullptr;
            }
        }
        if (_raising == 0) {
            Compact();
        }
    }
    bool HasSubscribers() const {
        for (const auto& entry : _handlers) {
            if (entry.handler) {
                return true;
            }
        }
        return false;
    }
    // Live subscriptions; ones removed while it is raised no longer count.
    int SubscriberCount() const {
        int count = 0;
        for (const auto& entry : _handlers) {
            count += entry.handler ? 1 : 0;
        }
        return count;
    }
    void Invoke(Args... args) {
        ++_raising;
        // Handlers added while raising wait for the next time.
        std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler handler = _handlers[i].handler;
            if (handler) {
                handler(args...);
            }
        }
        if (--_raising == 0) {
            Compact();
        }
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(_handlers, [](const Entry& entry) { return !entry.handler; });
    }

    std::vector<Entry> _handlers;
    int _nextToken = 1;
    int _raising = 0;
};
