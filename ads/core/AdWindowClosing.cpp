#include "ads/core/AdWindowClosing.h"

#include "platform/engine/core/SceneObject.h"

void AdWindowClosing::Hide(SceneObject& window, bool isSuccess) const {
    if (!window.ActiveSelf()) {
        return;
    }
    window.SetActive(false);
    // A copy: the opener may destroy the window, and this with it, while it is told.
    if (Callback onClose = _onClose) {
        onClose(isSuccess);
    }
}
