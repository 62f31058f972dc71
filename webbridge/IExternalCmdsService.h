#pragma once
#include <functional>
#include <string>

#include "webbridge/ExternalRecieveCmdId.h"
#include "webbridge/ExternalSendingCmdId.h"

// The two-way command channel between the game and the hosting web page of a web-portal build.
class IExternalCmdsService {
public:
    using CmdHandler = std::function<void(ExternalRecieveCmdId cmdId, const std::string& data)>;
    using ResultCallback = std::function<void(bool result)>;

    virtual ~IExternalCmdsService() = default;

    // OnExternalCmdRecieved: raised for every notification of the page; `data` is empty when the
    // page sent none. The token unsubscribes.
    virtual int SubscribeOnExternalCmdRecieved(CmdHandler handler) = 0;
    virtual void UnsubscribeOnExternalCmdRecieved(int token) = 0;
    virtual void Send(ExternalSendingCmdId cmdId) = 0;
    // Each keeps its callback (replacing the previous request's) and asks the page.
    virtual void GetAutentificationState(ResultCallback result) = 0;
    virtual void TryToLogin(ResultCallback result) = 0;
    virtual void GetRateAvailiableState(ResultCallback result) = 0;
    virtual void ShowRateNativeDialog() = 0;
    // False where no page hosts the game (the desktop): nothing sent is ever answered.
    virtual bool IsPageConnected() const = 0;
};
