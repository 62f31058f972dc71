/*
 * Finds an active scene object by name in the world and offers the message to its receiver
 * components, reporting failure when the object is missing or no component takes the message. The
 * text helpers bound and clean what comes from the page before it reaches the log.
 */
#include "platform/engine/services/PageMessenger.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/IPageMessageReceiver.h"
#include "platform/json/Utf8.h"

std::string PageMessenger::Quote(std::string_view text) {
    if (text.size() <= MAX_LOGGED_CHARS) {
        return "'" + Utf8::Printable(text) + "'";
    }
    return "'" + Utf8::Printable(text.substr(0, MAX_LOGGED_CHARS)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::string PageMessenger::Describe(const PageValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        double whole = 0.0;
        // The size bound keeps the cast to long long in range and sends infinity to the other
        // branch. So 3.0 is shown as 3, while 2.5 falls through to the general format.
        if (std::modf(*number, &whole) == 0.0 && std::fabs(whole) < 1e15) {
            return std::to_string(static_cast<long long>(whole));
        }
        // Shortest form that reads back the same; never the hundreds of digits of a huge value.
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.17g", *number);
        return text.data();
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return Quote(*text);
    }
    return "no argument";
}

bool PageMessenger::SendMessage(World& world, std::string_view objectName, std::string_view entryPoint, const PageValue& value) {
    SceneObject* object = world.Find(objectName);
    if (object == nullptr) {
        Log::Error("PageMessenger - no active object " + Quote(objectName) + " for " + Quote(entryPoint));
        return false;
    }
    bool received = false;
    // A snapshot: a receiver may add components; destroyed ones stay in place until the frame ends.
    for (IPageMessageReceiver* receiver : object->GetComponents<IPageMessageReceiver>()) {
        // The call stands on the left of the `||` so that it still runs after an earlier receiver
        // has accepted the message.
        received = receiver->ReceivePageMessage(entryPoint, value) || received;
    }
    if (!received) {
        Log::Error("PageMessenger - " + Quote(objectName) + " has no entry point " + Quote(entryPoint));
    }
    return received;
}
