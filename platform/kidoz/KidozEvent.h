#pragma once

// The SDK's events; each carries one text (a message, or what the SDK reports on success).
enum class KidozEvent {
    InitSuccess,
    InitError,
    InterstitialOpen,
    InterstitialClose,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialNoOffers,
    RewardedOpen,
    RewardedClose,
    RewardedReady,
    RewardedLoadFailed,
    RewardedNoOffers,
    RewardedVideoStarted,
    RewardDone,
    BannerReady,
    BannerClose,
    BannerLoadError,
    BannerShowError,
    BannerNoOffers,
};
