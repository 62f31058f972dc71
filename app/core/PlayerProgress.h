#pragma once
#include <functional>
#include <utility>

// Kept for the framework's other games; the dress-up game does not call it.
class PlayerProgress {
public:
    void Init(std::function<void()> saveCallback) { _saveCallback = std::move(saveCallback); }
    void Save() {
        if (_saveCallback) {
            _saveCallback();
        }
    }
    void SetDefaultData() {}

private:
    std::function<void()> _saveCallback;
};
