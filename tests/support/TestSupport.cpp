#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
