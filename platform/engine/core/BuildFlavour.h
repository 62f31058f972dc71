#pragma once

// Developer builds (every build without NDEBUG) carry the developer keys and tools.
#ifdef NDEBUG
inline constexpr bool DEVELOPER_BUILD = false;
#else
inline constexpr bool DEVELOPER_BUILD = true;
#endif
