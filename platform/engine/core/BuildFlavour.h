#pragma once

// Developer builds (no NDEBUG) keep the testers' keyboard shortcuts; release builds drop them.
#ifdef NDEBUG
inline constexpr bool DEVELOPER_BUILD = false;
#else
inline constexpr bool DEVELOPER_BUILD = true;
#endif
