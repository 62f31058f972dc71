#pragma once
#include <string>

// Opens an address in a new tab of the browser, cut off from the game's page. The browser allows
// it shortly after a tap or a click only: it is called in the frame that follows the grown-up's
// answer to the parental gate.
class BrowserLinks final {
public:
    BrowserLinks() = delete;

    // False with `error` when the browser refused the new tab (a pop-up blocker).
    static bool Open(const std::string& url, std::string& error);
};
