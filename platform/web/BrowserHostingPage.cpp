#include "platform/web/BrowserHostingPage.h"

#include <emscripten.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/PageMessenger.h"

// 0 when the page has no such function, -1 when it threw (logged in the console), 1 when it ran.
// clang-format off
EM_JS(int, dressup_call_page_function, (const char* name), {
    const fn = window[UTF8ToString(name)];
    if (typeof fn !== "function") {
        return 0;
    }
    try {
        fn();
        return 1;
    } catch (error) {
        console.error("The page's " + UTF8ToString(name) + " failed:", error);
        return -1;
    }
});
// clang-format on

// Kinds: 0 no argument, 1 a number, 2 a text.
// clang-format off
EM_JS(void, dressup_install_page_bridge, (void* page), {
    window.dressupSendMessage = function(objectName, entryPoint, value) {
        const kind = value === undefined || value === null ? 0 : typeof value === "number" ? 1 : 2;
        const text = kind === 2 ? String(value) : "";
        // Strings pass on the stack: a huge one is refused here, before it could overflow it.
        if (text.length > 65536) {
            console.error("dressupSendMessage: the text for " + entryPoint + " is too long (" + text.length + " characters)");
            return;
        }
        const call = Module["cwrap"]("dressup_page_message", null, [ "number", "string", "string", "number", "number", "string" ]);
        call(page, String(objectName), String(entryPoint), kind, kind === 1 ? value : 0, text);
    };
});
// clang-format on

// clang-format off
EM_JS(void, dressup_remove_page_bridge, (), { delete window.dressupSendMessage; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void dressup_page_message(BrowserHostingPage* page, const char* objectName,
                                                          const char* entryPoint, int kind, double number, const char* text) {
    PageValue value;
    if (kind == 1) {
        value = number;
    } else if (kind == 2) {
        value = std::string(text);
    }
    page->Enqueue(objectName, entryPoint, std::move(value));
}

BrowserHostingPage::BrowserHostingPage(World& world) : _world(world) { dressup_install_page_bridge(this); }

BrowserHostingPage::~BrowserHostingPage() { dressup_remove_page_bridge(); }

void BrowserHostingPage::CallFunction(std::string_view name) {
    std::string function(name);
    int outcome = dressup_call_page_function(function.c_str());
    if (outcome == 0 && _missingLogged.insert(function).second) {
        Log::Warning("BrowserHostingPage - the page has no function " + PageMessenger::Quote(function));
    } else if (outcome < 0) {
        Log::Error("BrowserHostingPage - the page's function " + PageMessenger::Quote(function) + " failed");
    }
}

void BrowserHostingPage::Enqueue(std::string objectName, std::string entryPoint, PageValue value) {
    const auto* text = std::get_if<std::string>(&value);
    if (_queue.size() >= MAX_QUEUED || (text != nullptr && text->size() > MAX_TEXT_BYTES)) {
        if (!_overflowLogged) {
            Log::Error("BrowserHostingPage - dropped the page's message " + PageMessenger::Quote(entryPoint) + " for " +
                       PageMessenger::Quote(objectName) + ": too many, or too long");
            _overflowLogged = true;
        }
        return;
    }
    _queue.push_back({std::move(objectName), std::move(entryPoint), std::move(value)});
}

void BrowserHostingPage::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::InputPoll || _queue.empty()) {
        return;
    }
    // Delivery may make the game call the page, which may answer at once into a new queue.
    std::vector<Message> due;
    due.swap(_queue);
    _overflowLogged = false;
    for (const Message& message : due) {
        PageMessenger::SendMessage(_world, message.objectName, message.entryPoint, message.value);
    }
}
