/*
 * Checks which ad sources the builder hands back for a target store: none for some stores, the
 * bound networks followed by the house-ad back-fill for Google Play, and a single web source for
 * the web portal. Each test makes a manual World with a DiContainer over it and binds just the
 * factories its case needs. The builder looks those factories up in the container, so an unbound
 * one shows as a smaller set, and the tests pin the exact error logged. A set is judged by the ids
 * of its sources and by their order.
 */
#include "ads/core/AdsImplementationsSetBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/core/ADummyAdsImplementation.h"
#include "ads/core/IAdsImplementation.h"
#include "ads/core/IHouseAdsFactory.h"
#include "ads/houseads/CrossPromoAdsBannerSize.h"
#include "ads/houseads/CrossPromoAdsView.h"
#include "ads/houseads/HouseAdsFactory.h"
#include "app/core/TargetStore.h"
#include "composition/AdsNetworksFactory.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace set_builder_test {

// No factory is bound and the view is null, which is enough for these stores because their sets
// hold nothing.
TEST(AdsImplementationsSetBuilder, StoresWithoutSourcesGetEmptySetsAndDefaultIsLoggedOnce) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    AdsImplementationsSetBuilder builder;
    for (StoreId store : {StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI, StoreId::STORE_CRAZY,
                          StoreId::STORE_PIX, StoreId::STORE_DISTRIBUTION}) {
        // The override lives for one turn of the loop, so each store's override ends before the
        // next one starts.
        TargetStore::ScopedOverride target(store);
        EXPECT_TRUE(builder.Build(nullptr, container).empty()) << EnumName(store);
    }
    // The capture begins after the loop, so the count below concerns the two DEFAULT builds.
    LogCapture log;
    TargetStore::ScopedOverride target(StoreId::DEFAULT);
    EXPECT_TRUE(builder.Build(nullptr, container).empty());
    // The second build gives the same empty set but must not repeat the message: two calls, one
    // line in the log.
    EXPECT_TRUE(builder.Build(nullptr, container).empty());
    EXPECT_EQ(log.Count("AdsImplementationsSetBuilder: no ad sources for store DEFAULT; every ad request reports back at once"),
              1u);
}

// The network adapters come first as they are built; the back-fill house ads are always last.
TEST(AdsImplementationsSetBuilder, GooglePlaySetEndsWithTheBackFillOverTheServicesView) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    // The factory is bound under its interface. Without this binding the Google Play set has no
    // back-fill, as a later test shows.
    container.Bind<HouseAdsFactory>().As<IHouseAdsFactory>().FromNew();
    auto& view = world->CreateObject("View").AddComponent<CrossPromoAdsView>();
    AdsImplementationsSetBuilder builder;
    TargetStore::ScopedOverride target(StoreId::STORE_GOOGLEPLAY);
    // Building twice with one builder and one view shows that nothing piles up: the second set
    // again holds exactly one back-fill.
    for (int build = 0; build < 2; ++build) {
        auto implementations = builder.Build(&view, container);
        // This must stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE(implementations.empty());
        EXPECT_EQ(implementations.back()->ImplId(), "BackFill");
        EXPECT_EQ(std::count_if(implementations.begin(), implementations.end(),
                                [](const auto& implementation) { return implementation->ImplId() == "BackFill"; }),
                  1);
        EXPECT_TRUE(implementations.back()->IsReadyForShow(AdsType::Banner) == false);  // not started yet
    }
    // The editor set is the back-fill alone, even with Google Play as the target.
    auto editor = builder.BuildEditorSet(&view, container);
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor.front()->ImplId(), "BackFill");
    // The world is shut down while the container and the sets' owner are still in scope. It was
    // declared first, so it is also destroyed last, after the container that refers to it.
    world->Shutdown();
}

// A source that adds nothing but an id to the dummy base, so a test can read the order of a set
// from its ids.
class NamedSource final : public ADummyAdsImplementation {
public:
    explicit NamedSource(std::string id) : _id(std::move(id)) {}
    std::string ImplId() const override { return _id; }

private:
    std::string _id;
};

// Three adapters and the house ads are offered; the one that yields nothing drops out and the
// other three keep their order.
TEST(AdsImplementationsSetBuilder, GooglePlaySetTakesTheBoundNetworksInTheirOrderBeforeTheBackFill) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    container.Bind<HouseAdsFactory>().As<IHouseAdsFactory>().FromNew();
    // The networks factory is filled inside the binding, so it already has its adapters when the
    // builder gets it from the container.
    container.Bind<AdsNetworksFactory>().As<IAdsNetworksFactory>().FromFactory([](DiContainer&) {
        auto factory = std::make_unique<AdsNetworksFactory>();
        factory->Add("Admob", [](DiContainer&) { return std::make_unique<NamedSource>("Admob"); });
        // This adapter returns a null pointer. The builder's set must leave it out, since the loop
        // below dereferences every entry.
        factory->Add("Broken", [](DiContainer&) { return std::unique_ptr<IAdsImplementation>(); });
        factory->Add("Kidoz", [](DiContainer&) { return std::make_unique<NamedSource>("Kidoz"); });
        return factory;
    });
    auto& view = world->CreateObject("View").AddComponent<CrossPromoAdsView>();
    AdsImplementationsSetBuilder builder;
    TargetStore::ScopedOverride target(StoreId::STORE_GOOGLEPLAY);
    LogCapture log;
    auto implementations = builder.Build(&view, container);
    std::vector<std::string> ids;
    for (const auto& implementation : implementations) {
        ids.push_back(implementation->ImplId());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Admob", "Kidoz", "BackFill"}));
    // Comparing the whole list proves that the broken adapter gives one error and that the other
    // adapters give none.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"AdsNetworksFactory: the Broken adapter made no source"});
    world->Shutdown();
}

// The web portal's set is its one source, made (and connected to the page) by the bound factory.
TEST(AdsImplementationsSetBuilder, TheWebPortalSetIsTheFactorysWebSourceAlone) {
    auto world = World::CreateManual();
    TargetStore::ScopedOverride target(StoreId::STORE_YANDEX);
    AdsImplementationsSetBuilder builder;
    {
        // First half: an empty container. The inner scope ends this container and its log capture
        // before the bound case begins.
        DiContainer container(*world);
        LogCapture log;
        EXPECT_TRUE(builder.Build(nullptr, container).empty());
        EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                    "AdsImplementationsSetBuilder: no network factory is bound; the web portal's set is empty"});
    }
    DiContainer container(*world);
    container.Bind<HouseAdsFactory>().As<IHouseAdsFactory>().FromNew();
    // Counts how often the web source is made. Both nested lambdas hold it by reference, so the
    // test sees each call.
    int made = 0;
    container.Bind<AdsNetworksFactory>().As<IAdsNetworksFactory>().FromFactory([&made](DiContainer&) {
        auto factory = std::make_unique<AdsNetworksFactory>();
        // An ordinary network and the house ads are bound as well, so the set of one below proves
        // that the web portal takes neither of them.
        factory->Add("Admob", [](DiContainer&) { return std::make_unique<NamedSource>("Admob"); });
        factory->SetWebPortal([&made](DiContainer&) {
            ++made;
            return std::make_unique<NamedSource>("YandexWebGl");
        });
        return factory;
    });
    for (int build = 0; build < 2; ++build) {
        auto implementations = builder.Build(nullptr, container);
        ASSERT_EQ(implementations.size(), 1u);
        EXPECT_EQ(implementations.front()->ImplId(), "YandexWebGl");
    }
    // Two builds made two sources: the web source is made anew for each set and not kept from the
    // first.
    EXPECT_EQ(made, 2);
    world->Shutdown();
}

// No networks factory is bound either, yet the one error expected is about the house ads. For
// Google Play missing networks go unreported, while the web portal logs them as an error.
TEST(AdsImplementationsSetBuilder, WithoutTheHouseAdFactoryTheBackFillIsMissingAndThatIsLogged) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    LogCapture log;
    AdsImplementationsSetBuilder builder;
    TargetStore::ScopedOverride target(StoreId::STORE_GOOGLEPLAY);
    EXPECT_TRUE(builder.Build(nullptr, container).empty());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"AdsImplementationsSetBuilder: no house-ad factory is bound; the set has no back-fill"});
}

TEST(AdsImplementationsSetBuilder, AViewOfAnotherKindGivesABackFillThatReportsBackAtOnce) {
    auto world = World::CreateManual();
    DiContainer container(*world);
    container.Bind<HouseAdsFactory>().As<IHouseAdsFactory>().FromNew();
    LogCapture log;
    // Any component can be passed as the view, so a wrong type compiles and is found out at run
    // time.
    Component& notAView = world->CreateObject("Plain").AddComponent<CrossPromoAdsBannerSize>();
    auto implementations = AdsImplementationsSetBuilder().BuildEditorSet(&notAView, container);
    ASSERT_EQ(implementations.size(), 1u);
    implementations.front()->Init({AdsType::Reward});
    EXPECT_FALSE(implementations.front()->IsReadyForShow(AdsType::Reward));
    // Starts as true, so the check below fails unless the callback has run with false. No frame is
    // stepped in between, so the answer must come within the ShowReward call.
    bool rewarded = true;
    implementations.front()->ShowReward([&rewarded](bool result) { rewarded = result; });
    EXPECT_FALSE(rewarded);
    // One error for the whole run: starting, asking for readiness and showing add no further ones.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"HouseAdsFactory: the ads service's house-ad view is a CrossPromoAdsBannerSize, not a "
                                       "CrossPromoAdsView; house ads report back at once"});
}

}  // namespace set_builder_test
