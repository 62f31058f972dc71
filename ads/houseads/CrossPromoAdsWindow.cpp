/*
 * Draws one app to promote, loads its configuration and pictures from the resources, and opens its
 * link on a click. The services must be given first, and Init must succeed before Show. Init and
 * CanPromote share the same loading steps, and what they load is kept, so a check made earlier
 * spares the later open that work. A refusal is stored as text with a level for the owner to log,
 * while an unusable picture is logged here and does not stop the window from opening.
 */
#include "ads/houseads/CrossPromoAdsWindow.h"

#include <memory>

#include "app/core/AppConfigReader.h"
#include "app/core/IAppConfigProvider.h"
#include "app/core/TargetStore.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/PngCodec.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/json/Utf8.h"
#include "util/StringXts.h"

namespace {

std::string FormatBannerSizeError(int width, int height) {
    return "BackFill Banner loaded with wrong size(" + std::to_string(width) + "x" + std::to_string(height) + ") use (" +
           std::to_string(CrossPromoAdsWindow::BANNER_W) + "x" + std::to_string(CrossPromoAdsWindow::BANNER_H) + ")!";
}

}  // namespace

void CrossPromoAdsWindow::Reflect(FieldVisitor& fields) {
    fields.Field("_graphicsImageTypes", _graphicsImageTypes, FieldFlags::Private | FieldFlags::CanBeEmpty);
    fields.Field("_adsType", _adsType, FieldFlags::Private);
    fields.Field("_linkButton", _linkButton, FieldFlags::Private | FieldFlags::CanBeNull);
    fields.Operation("Close", &CrossPromoAdsWindow::Close);
    fields.Operation("Skip", &CrossPromoAdsWindow::Skip);
    fields.Operation("OnLinkClick", &CrossPromoAdsWindow::OnLinkClick);
    fields.Operation("Show", &CrossPromoAdsWindow::Show);
}

void CrossPromoAdsWindow::Construct(IAppConfigProvider& provider, Resources& resources, UrlOpener& urlOpener,
                                    IParentalGate& parentalGate) {
    ConstructWindow(provider, resources, urlOpener, parentalGate);
}

void CrossPromoAdsWindow::ConstructWindow(IAppConfigProvider& provider, Resources& resources, UrlOpener& urlOpener,
                                          IParentalGate& parentalGate) {
    // IsConstructed looks at this pointer alone, so the four services have to be set together.
    appConfigProvider = &provider;
    _resources = &resources;
    _urlOpener = &urlOpener;
    _parentalGate = &parentalGate;
}

bool CrossPromoAdsWindow::IsSafeAppId(std::string_view appId) {
    // For example, "my.app-1" passes, while "a..b", "a/b" and a name of 201 characters are
    // refused.
    if (appId.empty() || appId.size() > 200 || appId.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : appId) {
        bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    // The joined path must also meet the resource loader's own rule, not just the character check
    // above.
    return Resources::IsSafeRelativePath(std::string(BACKFILL_FOLDER) + std::string(appId), nullptr);
}

// Only records the failure; the owner decides when to log it. The constant false lets a caller
// refuse and return in one statement.
bool CrossPromoAdsWindow::Fail(std::string reason, LogLevel level) {
    _lastFailureLevel = level;
    _lastFailure = "CrossPromo - " + GetSceneObject().Name() + ": " + std::move(reason) + "; the house ad is not shown";
    return false;
}

bool CrossPromoAdsWindow::Init(LinkCallback onLinkClick, CloseCallback onClose) {
    // Both callbacks are replaced before the check, so even a refused Init drops those of the
    // previous open.
    _onLinkClick = std::move(onLinkClick);
    _closing.SetCallback(std::move(onClose));
    if (!CanPromote()) {
        return false;
    }
    // The maker's site is the default, and an entry for the target store replaces it. The link is
    // worked out at each Init, so a changed site address takes effect at the next open.
    _linkUri = _makerSiteUri;
    if (const auto& links = _backFillCfg->Links) {
        if (auto link = links->find(TargetStore::StoreId()); link != links->end()) {
            _linkUri = link->second;
        }
    }
    // Pictures do not decide the result: a window with missing ones still opens.
    LoadGraphics();
    return true;
}

bool CrossPromoAdsWindow::CanPromote() {
    // Cleared first, so that after a success no reason from an earlier attempt remains.
    _lastFailure.clear();
    if (!IsConstructed()) {
        return Fail("the window has not been given its services");
    }
    // The order matters: the second step copies the configuration loaded by the first, and is not
    // reached if that failed.
    return LoadCrossPromoBackFillConfig() && LoadBackFillCfg();
}

std::optional<AppConfig> CrossPromoAdsWindow::LoadPromotedApp() {
    // Draws only while no identifier is held. An empty result is not final, so the next call asks
    // again.
    if (!_promotedAppId) {
        const auto& crossPromo = appConfigProvider->AppConfig().CrossPromoConfig;
        _promotedAppId = crossPromo ? crossPromo->BackFillAppId() : std::nullopt;
    }
    const std::string& source = appConfigProvider->AppConfig().Source;
    std::string where = source.empty() ? std::string() : source + ": ";
    if (!_promotedAppId) {
        Fail(where + "no app to promote in " + std::string(EnumName(TargetStore::StoreId())) +
                 ": CrossPromoConfig.AvailableCrossPromos has no list for it nor for DEFAULT, or the list is empty",
             LogLevel::Warning);
        return std::nullopt;
    }
    // A copy, because the resets below destroy the stored text while the messages still need it.
    std::string appId = *_promotedAppId;
    // Checked before the path is built, since the identifier becomes part of a resource name.
    if (!IsSafeAppId(appId)) {
        _promotedAppId.reset();  // a later draw may give a usable one
        Fail(where + "refused the app identifier '" + Utf8::Bounded(appId, 200) +
             "' from CrossPromoConfig: it must be one name of letters, digits, '.', '_' and '-' without '/', '..' or NUL");
        return std::nullopt;
    }
    std::string path = BACKFILL_FOLDER + appId;
    StringXts::LogEditor(path);
    std::optional<std::string> text = _resources->LoadText(path);
    if (!text) {
        // Forgetting the draw lets the next attempt pick another app instead of failing on this
        // one again.
        _promotedAppId.reset();
        Fail(path + ": the promoted app's configuration is missing");
        return std::nullopt;
    }
    StringXts::LogEditor(*text);
    try {
        AppConfig config = AppConfigReader::Parse(*text, path);
        // The configuration's own AppId may differ from the drawn identifier, and LoadPicture
        // builds its paths from it, so it has to pass the same check.
        if (!IsSafeAppId(config.AppId)) {
            throw LoadError(path + ": key AppId: '" + Utf8::Bounded(config.AppId, 200) +
                            "' is not a plain app identifier, so no picture can be named after it");
        }
        // The drawn identifier is kept on success, so any later load reads the same app.
        return config;
    } catch (const LoadError& error) {
        _promotedAppId.reset();
        Fail(error.what());
        return std::nullopt;
    }
}

bool CrossPromoAdsWindow::LoadCrossPromoBackFillConfig() {
    // A loaded configuration is never read again, while a failed load is retried at the next call.
    if (!crossPromoAppConfig) {
        crossPromoAppConfig = LoadPromotedApp();
    }
    return crossPromoAppConfig.has_value();
}

bool CrossPromoAdsWindow::LoadBackFillCfg() {
    if (!_backFillCfg) {
        // The picture set, the link and the name come from the same draw, so a window never
        // shows one app and opens another.
        _backFillCfg = crossPromoAppConfig ? crossPromoAppConfig : LoadPromotedApp();
    }
    return _backFillCfg.has_value();
}

void CrossPromoAdsWindow::LoadGraphics() {
    for (const GraphicsImageType& entry : _graphicsImageTypes) {
        ::Image* image = entry.Image();
        // An entry without an image is not skipped: its file is still read, and a missing one ends
        // the walk there too.
        if (image != nullptr && image->HasPicture()) {
            continue;  // set in the scene, or loaded at an earlier open
        }
        if (!LoadPicture(entry)) {
            return;  // this entry and all after it keep their pictures
        }
    }
}

bool CrossPromoAdsWindow::LoadPicture(const GraphicsImageType& entry) {
    // AppId "my.app" with the type name "Banner" gives "AppConfig/BackFill/my.app_Banner".
    std::string name = crossPromoAppConfig->AppId + "_" + std::string(EnumName(entry.GraphicsType()));
    std::string path = BACKFILL_FOLDER + name;
    // Decoding failed at an earlier open; stopping here avoids reading the file and logging the
    // error again.
    if (_unusablePictures.contains(path)) {
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bytes = _resources->LoadBytes(path);
    // Not remembered as unusable, so the next open looks for the picture again.
    if (!bytes) {
        return false;  // a missing picture is no error
    }
    std::optional<RgbaImage> decoded = PngCodec::Decode(*bytes, path);
    if (!decoded) {
        Log::Error("CrossPromo - " + GetSceneObject().Name() + ": the picture " + path +
                   " cannot be used; it is skipped like a missing one");
        _unusablePictures.insert(path);
        return false;
    }
    // Shared, because the sprite is made from the texture and the size check below still reads it.
    auto texture = std::make_shared<const Texture>(std::move(*decoded), path);
    if (::Image* image = entry.Image(); image != nullptr) {
        image->SetSprite(Sprite::Create(texture));
        image->SetType(ImageType::Simple);
        // Keeps the picture's proportions when the image's box has another shape.
        image->SetPreserveAspect(true);
    }
    // A wrong size is only reported: a banner of 1024x100 is logged, yet it stays in place and the
    // walk goes on.
    if (entry.GraphicsType() == CrossPromoGraphicsType::Banner &&
        (texture->Width() != BANNER_W || texture->Height() != BANNER_H)) {
        // The line others search for stays as it was; the picture's resource follows it.
        Log::Error(FormatBannerSizeError(texture->Width(), texture->Height()) + " (" + path + ")");
    }
    return true;
}

void CrossPromoAdsWindow::Show() { GetSceneObject().SetActive(true); }

// Close and Skip both go through _closing, which holds the callback that Init stored.
void CrossPromoAdsWindow::Close() { _closing.Close(GetSceneObject()); }

void CrossPromoAdsWindow::Skip() { _closing.Skip(GetSceneObject()); }

void CrossPromoAdsWindow::OnLinkClick() {
    if (_parentalGate == nullptr) {
        OpenLink();
        return;
    }
    // The window may be gone by the time an adult answers.
    Ref<CrossPromoAdsWindow> self = this;
    _parentalGate->RequestPass([self]() {
        if (CrossPromoAdsWindow* window = self.Get()) {
            // The link is read when the gate is passed, not at the click, so an Init in between
            // decides what opens.
            window->OpenLink();
        }
    });
}

void CrossPromoAdsWindow::OpenLink() {
    Log::Info(_linkUri);
    if (_urlOpener != nullptr) {
        _urlOpener->OpenURL(_linkUri);
    }
    // Runs even without a URL opener. The copy keeps the callback alive if it calls Init and so
    // replaces the member.
    if (LinkCallback onLinkClick = _onLinkClick) {
        onLinkClick();
    }
}

void CrossPromoAdsWindow::SetBtnColor(const Color& color) {
    Button* button = _linkButton.Get();
    // The link button is optional in the scene, so a window without one ignores the colour.
    if (button == nullptr) {
        return;
    }
    // Prefers the graphic the button names as its target and falls back to one on the button's own
    // object.
    Graphic* graphic = button->TargetGraphic() != nullptr ? button->TargetGraphic() : button->GetComponent<Graphic>();
    if (graphic != nullptr) {
        graphic->SetColor(color);
    }
}
