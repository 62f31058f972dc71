/*
 * Keeps the names already reported in a set, so a function called over and over adds a single log
 * line.
 */
#include "platform/engine/services/NoHostingPage.h"

#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

void NoHostingPage::CallFunction(std::string_view name) {
    if (_logged.contains(name)) {
        return;
    }
    _logged.emplace(name);
    Log::Info("HostingPage - no hosting page in this run; '" + Utf8::Printable(name.substr(0, 80)) + "' is not delivered");
}
