#pragma once
#include "util/CheckedBehaviour.h"

// One panel of the debug console; the console keeps at most one open.
class BaseCheatPanel : public CheckedBehaviour {
    COMPONENT(BaseCheatPanel, CheckedBehaviour)

public:
    void Open();
    void Close();

protected:
    void Reflect(FieldVisitor& fields);
};
