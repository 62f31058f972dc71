/*
 * Carries commands and answers between the game and the page that hosts it. Outgoing, an enum
 * value becomes the name of the page function to call. Incoming, ReceivePageMessage checks the
 * value's type and picks the entry point, which either raises an event to the subscribers or
 * answers the callback kept from an earlier request. Requests store their callback before sending,
 * so an answer that arrives during the send already finds it. Construct has to supply the page
 * before anything can be sent.
 */
#include "webbridge/ExternalCmdsService.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/IHostingPage.h"
#include "platform/engine/services/PageMessenger.h"

namespace {

using TextEntry = void (ExternalCmdsService::*)(std::string_view);

// Pairs the name the page uses, matched in exact case, with the member function it runs.
struct TextEntryPoint {
    std::string_view name;
    TextEntry entry;
};

// Every entry point that takes a text; "Recieve" takes a number or a text and is handled apart.
constexpr std::array<TextEntryPoint, 6> TEXT_ENTRY_POINTS = {{
    {"SetCurrentLanguage", &ExternalCmdsService::SetCurrentLanguage},
    {"SetDomain", &ExternalCmdsService::SetDomain},
    {"OnAdsRewardFailed", &ExternalCmdsService::OnAdsRewardFailed},
    {"SetUserAutentificatedState", &ExternalCmdsService::SetUserAutentificatedState},
    {"OnAutentificationClose", &ExternalCmdsService::OnAutentificationClose},
    {"SetRateAvailiableState", &ExternalCmdsService::SetRateAvailiableState},
}};

void LogCannotParse(const std::string& shown) { Log::Warning("ExternalCmdsService: Cannot parse cmd" + shown); }

}  // namespace

// Names are tried before numbers: "Focused" and "3" both give Focused, while "99" gives nothing.
std::optional<ExternalRecieveCmdId> ExternalCmdsService::ParseCmd(std::string_view text) {
    for (const auto& [name, number] : EnumMembers<ExternalRecieveCmdId>()) {
        if (name == text) {
            return static_cast<ExternalRecieveCmdId>(number);
        }
    }
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so "3x" would pass as 3 if the end
    // were not compared.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // A number that names no notification is as unusable as an unknown name.
    if (EnumName(static_cast<ExternalRecieveCmdId>(number)).empty()) {
        return std::nullopt;
    }
    return static_cast<ExternalRecieveCmdId>(number);
}

void ExternalCmdsService::Send(ExternalSendingCmdId cmdId) {
    std::string_view function = EnumName(cmdId);
    // A command that cannot be sent is logged and dropped; a callback stored for it stays in place
    // but gets no answer from this call.
    if (function.empty() || _hostingPage == nullptr) {
        Log::Error("ExternalCmdsService: cannot send command " + std::to_string(static_cast<int>(cmdId)) +
                   (_hostingPage == nullptr ? ": no hosting page was given" : ": it has no name"));
        return;
    }
    _hostingPage->CallFunction(function);
}

// The page answers this through SetUserAutentificatedState.
void ExternalCmdsService::GetAutentificationState(ResultCallback result) {
    _getAutentificationStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetAutentificationState);
}

// The answer comes when the page calls OnAutentificationClose.
void ExternalCmdsService::TryToLogin(ResultCallback result) {
    _tryToLoginCallback = std::move(result);
    Send(ExternalSendingCmdId::ShowAutentification);
}

// The page answers this through SetRateAvailiableState.
void ExternalCmdsService::GetRateAvailiableState(ResultCallback result) {
    _getRateAvailiableStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetRateAvailiableState);
}

void ExternalCmdsService::ShowRateNativeDialog() { Send(ExternalSendingCmdId::ShowRateNative); }

// False both before Construct and when the given page object reports that no page is present.
bool ExternalCmdsService::IsPageConnected() const { return _hostingPage != nullptr && _hostingPage->IsPresent(); }

void ExternalCmdsService::Raise(ExternalRecieveCmdId cmdId, std::string_view data) {
    _onExternalCmdRecieved.Invoke(cmdId, std::string(data));
}

void ExternalCmdsService::Recieve(long long cmdId) {
    auto id = static_cast<ExternalRecieveCmdId>(cmdId);
    // Numbers without a member name stop here, so subscribers need not handle them.
    if (EnumName(id).empty()) {
        LogCannotParse(std::to_string(cmdId));
        return;
    }
    Raise(id, {});
}

void ExternalCmdsService::Recieve(std::string_view cmdIdStr) {
    std::optional<ExternalRecieveCmdId> id = ParseCmd(cmdIdStr);
    if (!id) {
        LogCannotParse(PageMessenger::Quote(cmdIdStr));
        return;
    }
    Raise(*id, {});
}

void ExternalCmdsService::SetCurrentLanguage(std::string_view data) { Raise(ExternalRecieveCmdId::SetCurrentLanguage, data); }

void ExternalCmdsService::SetDomain(std::string_view data) { Raise(ExternalRecieveCmdId::SetDomain, data); }

void ExternalCmdsService::OnAdsRewardFailed(std::string_view data) { Raise(ExternalRecieveCmdId::OnAdsRewardFailed, data); }

// Just the exact text "true" means yes; "True", "1" and an empty text all answer false. Without a
// stored callback the answer is ignored.
void ExternalCmdsService::Answer(const ResultCallback& callback, std::string_view text) {
    if (callback) {
        callback(text == "true");
    }
}

// The callbacks are kept after they answered, so a repeated answer reaches the caller again.
void ExternalCmdsService::SetUserAutentificatedState(std::string_view result) {
    Answer(_getAutentificationStateCallback, result);
}

void ExternalCmdsService::OnAutentificationClose(std::string_view result) { Answer(_tryToLoginCallback, result); }

void ExternalCmdsService::SetRateAvailiableState(std::string_view data) { Answer(_getRateAvailiableStateCallback, data); }

// The result tells whether the entry point is known, not whether the value was usable: a bad value
// for a known one is logged and still returns true.
bool ExternalCmdsService::ReceivePageMessage(std::string_view entryPoint, const PageValue& value) {
    if (entryPoint == "Recieve") {
        if (const auto* number = std::get_if<double>(&value)) {
            double whole = 0.0;
            // 3.5 and NaN fail the first test, infinity the second. The bound also keeps the
            // number within the enum's 32 bits, so the cast in Recieve loses nothing.
            if (std::modf(*number, &whole) != 0.0 || std::fabs(whole) > 1e9) {
                LogCannotParse(PageMessenger::Describe(value));
                return true;
            }
            Recieve(static_cast<long long>(whole));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            Recieve(std::string_view(*text));
        } else {
            LogCannotParse(PageMessenger::Describe(value));
        }
        return true;
    }
    for (const TextEntryPoint& point : TEXT_ENTRY_POINTS) {
        if (point.name != entryPoint) {
            continue;
        }
        // A number sent to SetDomain, for example, is not converted to text but logged and
        // dropped.
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) {
            Log::Warning("ExternalCmdsService: " + std::string(entryPoint) + " takes a text, not " +
                         PageMessenger::Describe(value));
            return true;
        }
        (this->*point.entry)(*text);
        return true;
    }
    return false;
}
