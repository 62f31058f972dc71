#pragma once
#include "platform/engine/ui/PointerEventData.h"

// Receives presses, releases, clicks and hovering of a pointer over its object or its children.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
    virtual void OnPointerEnter(const PointerEventData& data) { (void)data; }
    virtual void OnPointerExit(const PointerEventData& data) { (void)data; }
};
