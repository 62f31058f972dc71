#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sandbox/ITestAdPresenter.h"

namespace dressup_test {

// Stands in for the test-ad overlay: keeps every full-screen ad until the test plays the child
// who waits for its countdown and closes it, and keeps the banner strips it was asked to show.
class RecordingAdPresenter final : public ITestAdPresenter {
public:
    struct Window {
        int id = 0;
        TestAdSpec spec;
        FullScreenEvents events;
        double openedAt = 0.0;  // on `clock`, when one is set
    };
    struct Strip {
        TestAdSpec spec;
        TestBannerPlacement placement;
    };

    int ShowFullScreen(const TestAdSpec& spec, FullScreenEvents events) override {
        ++opened[spec.network];
        windows.push_back({_nextId, spec, std::move(events), clock ? clock() : 0.0});
        return _nextId++;
    }
    int ShowBanner(const TestAdSpec& spec, const TestBannerPlacement& placement) override {
        banners[_nextId] = {spec, placement};
        return _nextId++;
    }
    void HideBanner(int id) override { banners.erase(id); }
    int ShowConsentForm(ConsentFormEvents) override { return _nextId++; }
    int ShowInspector(TestInspectorSpec spec, std::function<void()> onClosed) override {
        inspectors.push_back({std::move(spec), std::move(onClosed)});
        return _nextId++;
    }
    bool IsShowingFullScreen() const override { return !windows.empty(); }

    // The child closes the window at `index`, after its countdown when `watched`.
    bool Close(std::size_t index = 0, bool watched = true) {
        if (index >= windows.size()) {
            return false;
        }
        Window window = std::move(windows[index]);
        windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(index));
        if (watched && window.events.onCountdownEnd) {
            window.events.onCountdownEnd();
        }
        if (window.events.onClosed) {
            window.events.onClosed();
        }
        return true;
    }
    std::size_t BannersOf(const std::string& network) const {
        return static_cast<std::size_t>(std::count_if(
            banners.begin(), banners.end(), [&network](const auto& entry) { return entry.second.spec.network == network; }));
    }

    struct Inspector {
        TestInspectorSpec spec;
        std::function<void()> onClosed;
    };

    std::vector<Window> windows;
    std::vector<Inspector> inspectors;  // pages opened, in order; closed by calling onClosed
    std::map<int, Strip> banners;
    std::function<double()> clock;
    std::map<std::string, int> opened;  // full-screen ads shown, by network

private:
    int _nextId = 1;
};

}  // namespace dressup_test

using dressup_test::RecordingAdPresenter;
