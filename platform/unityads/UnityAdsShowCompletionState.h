#pragma once

// How a shown ad ended: watched to the end, closed early, or not known.
enum class UnityAdsShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };
