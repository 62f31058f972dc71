#pragma once
#include <functional>
#include <mutex>
#include <vector>

// The stand-ins' app-state notifier: told when the game goes to the background and comes back,
// as the real SDKs' app-state observers are. Observers are called on the main thread.
class SandboxAppState final {
public:
    using Observer = std::function<void(bool foreground)>;

    int Subscribe(Observer observer);
    void Unsubscribe(int token);
    void Notify(bool foreground);
    bool IsForeground() const { return _foreground; }

private:
    struct Entry {
        int token;
        Observer observer;
    };
    std::vector<Entry> _observers;
    int _nextToken = 1;
    bool _foreground = true;
};
