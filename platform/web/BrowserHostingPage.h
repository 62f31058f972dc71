#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/services/IHostingPage.h"
#include "platform/engine/services/PageValue.h"

class World;

// The web page the browser build runs in. The game calls the page's global functions by name; the
// page answers through `dressupSendMessage(objectName, entryPoint, value)`, which this installs on
// the page's window. Messages wait for the start of the next frame, so they reach the game where a
// frame's input does, never in the middle of one.
class BrowserHostingPage final : public IHostingPage, public IFrameListener {
public:
    // Beyond any page's honest traffic between two frames; more is dropped with one error line.
    static constexpr std::size_t MAX_QUEUED = 256;
    static constexpr std::size_t MAX_TEXT_BYTES = 64 * 1024;

    explicit BrowserHostingPage(World& world);
    BrowserHostingPage(const BrowserHostingPage&) = delete;
    BrowserHostingPage& operator=(const BrowserHostingPage&) = delete;
    ~BrowserHostingPage() override;

    bool IsPresent() const override { return true; }
    // A name the page has no function for is logged once and otherwise ignored, as is a function
    // that throws (its error is logged).
    void CallFunction(std::string_view name) override;
    void OnFramePhase(FramePhase phase) override;

    // From the page's script.
    void Enqueue(std::string objectName, std::string entryPoint, PageValue value);

private:
    struct Message {
        std::string objectName;
        std::string entryPoint;
        PageValue value;
    };

    World& _world;
    std::vector<Message> _queue;
    bool _overflowLogged = false;
    std::set<std::string, std::less<>> _missingLogged;
};
