#pragma once
#include <string_view>

// The web page a browser build runs inside. The game calls the page's global functions by name;
// the page answers with messages to named scene objects (PageMessenger), on the main thread.
class IHostingPage {
public:
    virtual ~IHostingPage() = default;
    // False on the desktop, where no page hosts the game.
    virtual bool IsPresent() const = 0;
    // Calls the page's global function of that name with no arguments; nothing is returned.
    virtual void CallFunction(std::string_view name) = 0;
};
