#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/services/IPageMessageReceiver.h"
#include "webbridge/IExternalCmdsService.h"

#include "platform/engine/services/IHostingPage.h"

// The channel to the hosting page. Commands call the page function named after them; the page
// answers through the entry points below, which it reaches by this object's name.
class ExternalCmdsService final : public Component, public IExternalCmdsService, public IPageMessageReceiver {
    COMPONENT(ExternalCmdsService, Component)

public:
    // The name of the scene object the page addresses: the container names it after the class.
    static constexpr const char* OBJECT_NAME = "ExternalCmdsService";

    void Construct(IHostingPage& hostingPage) { _hostingPage = &hostingPage; }

    int SubscribeOnExternalCmdRecieved(CmdHandler handler) override {
        return _onExternalCmdRecieved.Subscribe(std::move(handler));
    }
    void UnsubscribeOnExternalCmdRecieved(int token) override { _onExternalCmdRecieved.Unsubscribe(token); }
    void Send(ExternalSendingCmdId cmdId) override;
    void GetAutentificationState(ResultCallback result) override;
    void TryToLogin(ResultCallback result) override;
    void GetRateAvailiableState(ResultCallback result) override;
    void ShowRateNativeDialog() override;
    bool IsPageConnected() const override;

    // The page's entry points.
    void Recieve(long long cmdId);
    void Recieve(std::string_view cmdIdStr);
    void SetCurrentLanguage(std::string_view data);
    void SetDomain(std::string_view data);
    void OnAdsRewardFailed(std::string_view data);
    void SetUserAutentificatedState(std::string_view result);
    void OnAutentificationClose(std::string_view result);
    void SetRateAvailiableState(std::string_view data);

    bool ReceivePageMessage(std::string_view entryPoint, const PageValue& value) override;

    // A member name in exact case, or the decimal number of a member.
    static std::optional<ExternalRecieveCmdId> ParseCmd(std::string_view text);

private:
    void Raise(ExternalRecieveCmdId cmdId, std::string_view data);
    static void Answer(const ResultCallback& callback, std::string_view text);

    Event<ExternalRecieveCmdId, const std::string&> _onExternalCmdRecieved;
    ResultCallback _getAutentificationStateCallback;
    ResultCallback _tryToLoginCallback;
    ResultCallback _getRateAvailiableStateCallback;
    IHostingPage* _hostingPage = nullptr;  // owned by the app, which outlives every service
};
