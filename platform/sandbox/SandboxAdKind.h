/*
 * Gives each ad format its profile key and tells which formats earn a reward, in functions usable
 * at compile time.
 */
#pragma once
#include <optional>
#include <string_view>

// The ad formats the sandbox networks serve; the profiles name them as below.
enum class SandboxAdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// A new format has to be added here and to the switch below, as nothing ties this list to the
// enum.
constexpr SandboxAdKind SANDBOX_AD_KINDS[] = {SandboxAdKind::Banner, SandboxAdKind::Interstitial, SandboxAdKind::Rewarded,
                                              SandboxAdKind::RewardedInterstitial, SandboxAdKind::AppOpen};

constexpr std::string_view SandboxAdKindKey(SandboxAdKind kind) {
    switch (kind) {
        case SandboxAdKind::Banner: return "banner";
        case SandboxAdKind::Interstitial: return "interstitial";
        case SandboxAdKind::Rewarded: return "rewarded";
        case SandboxAdKind::RewardedInterstitial: return "rewardedInterstitial";
        case SandboxAdKind::AppOpen: return "appOpen";
    }
    // Reached only by a value outside the enum.
    return "banner";
}

constexpr bool IsRewardedKind(SandboxAdKind kind) {
    return kind == SandboxAdKind::Rewarded || kind == SandboxAdKind::RewardedInterstitial;
}
