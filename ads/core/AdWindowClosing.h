#pragma once
#include <functional>
#include <utility>

class SceneObject;

// The end of a full-screen ad window that reports it once: closing hides the window and tells its
// opener whether it ran to its end (closed) or was cut short (skipped). A window that is not shown
// ignores it, since reporting again would break the once-only close contract.
class AdWindowClosing final {
public:
    using Callback = std::function<void(bool isSuccess)>;

    void SetCallback(Callback onClose) { _onClose = std::move(onClose); }
    void Close(SceneObject& window) const { Hide(window, true); }
    void Skip(SceneObject& window) const { Hide(window, false); }

private:
    void Hide(SceneObject& window, bool isSuccess) const;

    Callback _onClose;
};
