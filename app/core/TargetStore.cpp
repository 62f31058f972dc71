#include "app/core/TargetStore.h"

// The libraries carry the configured store; a program built for another store compiles this unit
// once more with DRESSUP_PROGRAM_STORE, and its own copy is the one linked.
#if defined(DRESSUP_PROGRAM_STORE)
#define DRESSUP_BUILD_STORE DRESSUP_PROGRAM_STORE
#elif defined(DRESSUP_TARGET_STORE)
#define DRESSUP_BUILD_STORE DRESSUP_TARGET_STORE
#else
#define DRESSUP_BUILD_STORE STORE_GOOGLEPLAY
#endif

::StoreId TargetStore::BuildStore() { return ::StoreId::DRESSUP_BUILD_STORE; }
