#include "platform/web/BrowserLinks.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, dressup_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) {
        return 0;
    }
    // The opened page must not reach back into the game's.
    tab.opener = null;
    return 1;
});
// clang-format on

bool BrowserLinks::Open(const std::string& url, std::string& error) {
    if (dressup_open_tab(url.c_str()) == 0) {
        error = "the browser did not open a new tab";
        return false;
    }
    return true;
}
