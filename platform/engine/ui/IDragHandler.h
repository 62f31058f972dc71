#pragma once
#include "platform/engine/ui/PointerEventData.h"

// Receives a press that moved past the drag threshold, until it is released.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Every press, before it is known whether it becomes a drag or a click.
    virtual void OnInitializePotentialDrag(const PointerEventData& data) { (void)data; }
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
