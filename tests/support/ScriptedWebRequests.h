#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/services/IWebRequestService.h"

namespace dressup_test {

// Web requests answered by the test on the world's clock: each address gets the answer the test
// scripted for it, `delay` seconds of the clock after the request started (on a manual clock,
// after that much stepping, whatever the time scale). An address without an answer fails as an
// unreachable server does.
class ScriptedWebRequests final : public IWebRequestService {
public:
    struct Answer {
        WebRequestResult result = WebRequestResult::Success;
        long status = 200;
        std::string body;
        std::string error;
        double delay = 0.0;

        // An HTTP answer, classified as the real request does: anything but 2xx is a protocol error.
        static Answer Http(long status, std::string body, double delay = 0.0) {
            bool success = status >= 200 && status < 300;
            return {success ? WebRequestResult::Success : WebRequestResult::ProtocolError, status, std::move(body),
                    success ? "" : "HTTP/" + std::to_string(status), delay};
        }
        // No HTTP answer at all: a failed connection, a cut or oversized transfer.
        static Answer Failure(WebRequestResult result, std::string error, double delay = 0.0) {
            return {result, 0, "", std::move(error), delay};
        }
    };

    explicit ScriptedWebRequests(const Time& time) : _time(time) {}

    void Serve(const std::string& url, Answer answer) { _answers[url] = std::move(answer); }
    // Every address asked for, in order.
    const std::vector<std::string>& Requested() const { return _requested; }

    std::unique_ptr<IWebRequest> Get(const std::string& url) const override {
        _requested.push_back(url);
        auto found = _answers.find(url);
        Answer answer = found != _answers.end()
                            ? found->second
                            : Answer::Failure(WebRequestResult::ConnectionError, "Could not connect to server");
        return std::make_unique<Request>(url, std::move(answer), _time);
    }

private:
    class Request final : public IWebRequest {
    public:
        Request(std::string url, Answer answer, const Time& time)
            : _url(std::move(url)), _answer(std::move(answer)), _time(time), _due(time.PreciseRealtime() + _answer.delay) {}

        const std::string& Url() const override { return _url; }
        bool IsDone() const override { return _time.PreciseRealtime() >= _due; }
        WebRequestResult Result() const override { return IsDone() ? _answer.result : WebRequestResult::InProgress; }
        long ResponseCode() const override { return IsDone() ? _answer.status : 0; }
        const std::string& Text() const override { return IsDone() ? _answer.body : EMPTY; }
        const std::string& Error() const override { return IsDone() ? _answer.error : EMPTY; }

    private:
        static inline const std::string EMPTY;
        const std::string _url;
        const Answer _answer;
        const Time& _time;
        const double _due;
    };

    const Time& _time;
    std::map<std::string, Answer> _answers;
    mutable std::vector<std::string> _requested;  // Get is const, as on the real service
};

}  // namespace dressup_test

using dressup_test::ScriptedWebRequests;
