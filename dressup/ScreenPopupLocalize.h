#pragma once
#include <string>

#include "ads/core/IAdsService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Vector2Int.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedString.h"
#include "util/CheckedBehaviour.h"

// Reports how a screenshot export ended, in the player's language, in the status popup.
class ScreenPopupLocalize final : public CheckedBehaviour {
    COMPONENT(ScreenPopupLocalize, CheckedBehaviour)

public:
    static constexpr const char* TERM_SUCCEEDED = "ScreenSuccessed";
    static constexpr const char* TERM_FAILED = "ScreenFailed";

    // The popup that started last; reads empty once it is destroyed.
    static inline Ref<ScreenPopupLocalize> instance;

    void Construct(IAdsService& adsService, LocalizationManager& localization, ApplicationInfo& applicationInfo) {
        _adsService = &adsService;
        _localization = &localization;
        _applicationInfo = &applicationInfo;
    }

    Ref<SceneObject> popupScreenshot;
    LocalizedString msgLoc;

    void ShowScreenshotStatusPopup(const std::string& msg);
    void ExportSuccessCallback(Vector2Int resolution);
    void ExportFailureCallback(Vector2Int resolution = {});
    void ExportFailurePermissionCallback();
    void Clear();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    void Unsubscribe();
    std::string Translated() const;

    int _successSubscription = -1;
    int _failureSubscription = -1;
    IAdsService* _adsService = nullptr;            // on the container's persistent object, which outlives every scene
    LocalizationManager* _localization = nullptr;  // likewise
    ApplicationInfo* _applicationInfo = nullptr;   // owned by the app, likewise
};
