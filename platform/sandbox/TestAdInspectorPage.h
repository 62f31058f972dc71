#pragma once
#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

class Text;

// The running part of a network's inspector page: re-reads its text a few times a second, in real
// time, so results that arrive while it is open show; a close destroys the page and reports once.
class TestAdInspectorPage final : public Component {
    COMPONENT(TestAdInspectorPage, Component)

public:
    static constexpr double REFRESH_SECONDS = 0.25;

    struct Setup {
        Ref<Text> body;
        std::function<std::string()> content;
        std::function<void()> onClosed;
    };

    void Begin(Setup setup);
    void Close();

protected:
    void Update() override;

private:
    void Refresh();

    Setup _setup;
    double _sinceRefresh = 0.0;
    bool _closed = false;
};
