/*
 * Builds one network's profile from its JSON document: the init block, then one block for each ad
 * format present, then the options, which are copied over unread. Reads go through one
 * SandboxProfileReader, which keeps the first problem and answers fallbacks after it, so the code
 * reads on without checks and collects the error at the end. A result with a non-empty error still
 * holds values, but they may be fallbacks.
 */
#include "platform/sandbox/SandboxAdProfile.h"

#include "platform/sandbox/SandboxProfileReader.h"

namespace {

SandboxAdKindProfile ReadKind(SandboxProfileReader& reader, const std::string& path) {
    SandboxAdKindProfile kind;
    if (reader.Object(path, {"fill", "latency", "errors", "showFailure", "showError", "seconds", "reward", "rewardDelay",
                             "neverReports"}) == nullptr) {
        // Reached when the block is not an object; a merely unknown key is recorded as an error
        // and reading goes on.
        return kind;
    }
    kind.fill = reader.Number(path + ".fill", 0.0, 1.0);
    kind.latency = reader.Range(path + ".latency");
    kind.errors = reader.Failures(path + ".errors");
    kind.showFailure = reader.Number(path + ".showFailure", 0.0, 1.0);
    kind.showError = reader.Failure(path + ".showError");
    kind.seconds = reader.Number(path + ".seconds", 0.0, 600.0);
    // A missing or unlisted value comes back as the first choice, so it ends as BeforeClose with
    // the error recorded.
    std::string reward = reader.Choice(path + ".reward", {"beforeClose", "afterClose", "never"});
    kind.reward = reward == "afterClose" ? SandboxRewardTiming::AfterClose
                  : reward == "never"    ? SandboxRewardTiming::Never
                                         : SandboxRewardTiming::BeforeClose;
    kind.rewardDelay = reader.Number(path + ".rewardDelay", 0.0, 60.0);
    kind.neverReports = reader.Bool(path + ".neverReports");
    return kind;
}

}  // namespace

SandboxAdProfile SandboxAdProfile::Read(const nlohmann::json& document, const std::string& source) {
    SandboxAdProfile profile;
    SandboxProfileReader reader(document, source);
    if (reader.Object("", {"init", "ads", "options"}) != nullptr && reader.Object("init", {"latency", "failure", "error"})) {
        profile.initLatency = reader.Range("init.latency");
        profile.initFailure = reader.Number("init.failure", 0.0, 1.0);
        profile.initError = reader.Failure("init.error");
    }
    if (reader.Object("ads", {"banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"}) != nullptr) {
        for (SandboxAdKind kind : SANDBOX_AD_KINDS) {
            std::string path = "ads." + std::string(SandboxAdKindKey(kind));
            // A format left out of the profile keeps the struct's defaults, but one that is
            // present must give all nine keys.
            if (document.at("ads").contains(std::string(SandboxAdKindKey(kind)))) {
                profile.kinds[static_cast<std::size_t>(kind)] = ReadKind(reader, path);
            }
        }
    }
    // Each network reads its own extras; only their shape is checked here.
    if (document.is_object() && document.contains("options")) {
        if (document.at("options").is_object()) {
            profile.options = document.at("options");
        } else if (reader.Ok()) {
            // An earlier reader error wins over this one and is copied below instead.
            profile.error = source + ": options: expected an object";
            return profile;
        }
    }
    profile.error = reader.Error();
    return profile;
}
