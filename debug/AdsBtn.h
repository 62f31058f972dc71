/*
 * Ties one kind of ad and one source id to a clickable label and image; the panel that makes the
 * button fills it through Init and recolours it through SetColor.
 */
#pragma once
#include <functional>
#include <string>

#include "ads/core/AdsType.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "util/CheckedBehaviour.h"

// One button of the ads panel: one kind of ad of one source.
class AdsBtn final : public CheckedBehaviour {
    COMPONENT(AdsBtn, CheckedBehaviour)

public:
    using OnClickHandler = std::function<void(AdsType adsType, const std::string& implId)>;

    const std::string& ImplId() const { return _implId; }
    AdsType GetAdsType() const { return _adsType; }
    void Init(AdsType adsType, std::string implId, OnClickHandler onClick);
    void SetColor(const Color& clr);
    Color CurrentColor() const;
    void OnClick();

protected:
    void OnAwake() override;
    void Reflect(FieldVisitor& fields);

private:
    // Both references are bound by name in Reflect; an empty one is skipped where it is used.
    Ref<Text> _text;
    Ref<Image> _image;
    OnClickHandler _onClick;
    AdsType _adsType = AdsType::Unknown;
    std::string _implId;
    // Negative until OnAwake has subscribed.
    int _clickSubscription = -1;
};
