#pragma once
#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

class Text;
class SceneObject;

// The running part of one full-screen test ad: counts its time down in real time, then shows the
// close button; a close destroys the window and reports once.
class TestAdWindow final : public Component {
    COMPONENT(TestAdWindow, Component)

public:
    struct Setup {
        double seconds = 5.0;
        Ref<Text> countdown;
        Ref<SceneObject> closeButton;
        std::function<std::string(int secondsLeft)> countdownText;
        std::string finishedText;
        std::function<void()> onCountdownEnd;
        std::function<void()> onClosed;
    };

    void Begin(Setup setup);
    void Close();
    bool IsCountdownOver() const { return _left <= 0.0; }

protected:
    void Update() override;

private:
    void ShowLeft();

    Setup _setup;
    double _left = 0.0;
    bool _begun = false;
    bool _closed = false;
};
