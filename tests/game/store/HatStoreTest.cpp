#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeArt.h"
#include "game/bike/Character.h"
#include "game/core/states/MainHatsRules.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/data/SaveFiles.h"
#include "game/ghosts/Recording.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

std::shared_ptr<const PlayerDecorationInfos> catalogue() {
    static const auto hats = loadHatCatalogue(testing::gameAssets());
    return hats;
}

const PlayerDecorationInfos::Info& hatAt(int index) {
    return catalogue()->Infos.at(static_cast<size_t>(index));
}

// The corners of a hat's picture as it sits on the mount (scaled, turned, moved).
engine::Rect placedBounds(const PlayerDecorationInfos::Info& hat) {
    const engine::Rect b = hat.sprite->bounds;
    const float a = hat.Rotation * 3.14159265f / 180.0f;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (float x : {b.x, b.xMax()}) {
        for (float y : {b.y, b.yMax()}) {
            const float sx = x * hat.Scale.x, sy = y * hat.Scale.y;
            const float px = hat.Position.x + sx * std::cos(a) - sy * std::sin(a);
            const float py = hat.Position.y + sx * std::sin(a) + sy * std::cos(a);
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Every bike's rider wears the one bare head under a hat (radius 1, the mount 0.6 above its
// centre); at the ride's zoom a world unit is some 22 pixels of a 720-pixel screen.
TEST(HatCatalogue, TwelveHatsEachWithItsOwnArtPriceAndPlaceOnTheHead) {
    ASSERT_NE(catalogue(), nullptr);
    const auto& infos = catalogue()->Infos;
    EXPECT_GE(infos.size(), 12u);
    std::set<int> ids;
    std::set<std::string> pictures;
    for (const auto& hat : infos) {
        SCOPED_TRACE(hat.name);
        ids.insert(static_cast<int>(hat.Id));
        pictures.insert(hat.sprite->name);
        EXPECT_GT(hat.costInCoins, 0);
        const engine::Rect on = placedBounds(hat);
        // Readable: wider than the head, never a speck nor a tent over the bike.
        EXPECT_GE(on.width, 2.0f);
        EXPECT_LE(on.width, 4.0f);
        EXPECT_LE(on.height, 3.5f);
        // On the head: over the top of it (mount y 0.4) and centred on it.
        EXPECT_LE(on.x, -0.8f);
        EXPECT_GE(on.xMax(), 0.8f);
        EXPECT_LE(on.y, 0.0f);
        EXPECT_GE(on.yMax(), 0.5f);
    }
    EXPECT_EQ(ids.size(), infos.size()) << "each hat once";
    EXPECT_EQ(pictures.size(), infos.size()) << "each hat its own picture";
}

TEST(HatCatalogue, ABrokenCatalogueIsRefusedWithItsReason) {
    const std::string art =
        R"("sprites": [{"name": "a", "shapes": [{"type": "circle", "radius": 1}]}])";
    const struct {
        std::string infos;
        std::string reason;
    } cases[] = {
        {R"([{"Id": 99, "costInCoins": 5, "sprite": "a"}])", "not one of the game's"},
        {R"([{"Id": 1, "sprite": "a"}, {"Id": 1, "sprite": "a"}])", "listed twice"},
        {R"([{"Id": 2, "costInCoins": 5, "sprite": "b"}])", "no picture named \"b\""},
        {R"([{"Id": 3, "costInCoins": -5, "sprite": "a"}])", "negative price"},
        {R"("none")", "\"Infos\" array"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(
            PlayerDecorationInfos::parse("{\"Infos\": " + c.infos + ", " + art + "}", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Buying takes the price or nothing, and the hat bought is the only one worn.
TEST(HatStoreRules, APurchaseTakesThePriceWholeOrNotAtAll) {
    const int price = hatAt(1).costInCoins;
    const struct {
        const char* what;
        int coins;
        int index;
        bool ownedBefore;
        HatStore::Purchase::Outcome outcome;
        int missing;
        int coinsAfter;
    } cases[] = {
        {"exactly the price", price, 1, false, HatStore::Purchase::Outcome::Bought, 0, 0},
        {"one coin short", price - 1, 1, false, HatStore::Purchase::Outcome::ShortOfCoins, 1,
         price - 1},
        {"no coins", 0, 1, false, HatStore::Purchase::Outcome::ShortOfCoins, price, 0},
        {"owned already", price, 1, true, HatStore::Purchase::Outcome::AlreadyOwned, 0, price},
        {"the place without a hat", price, -1, false, HatStore::Purchase::Outcome::NotForSale, 0,
         price},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData data;
        data.coins = c.coins;
        data.UnlockDecoration(hatAt(0).Id);
        data.EquipDecoration(hatAt(0).Id);
        if (c.ownedBefore) {
            data.UnlockDecoration(hatAt(1).Id);
        }
        const std::string ownedBefore = data.unlockedDecos;
        const HatStore::Purchase p = HatStore::buy(data, *catalogue(), c.index);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.missingCoins, c.missing);
        EXPECT_EQ(data.coins, c.coinsAfter);
        const bool bought = c.outcome == HatStore::Purchase::Outcome::Bought;
        EXPECT_EQ(data.HasDecorationUnlocked(hatAt(1).Id), bought || c.ownedBefore);
        EXPECT_EQ(data.GetEquippedDecorations(),
                  std::vector<PlayerDecoration>{bought ? hatAt(1).Id : hatAt(0).Id});
        if (!bought) {
            EXPECT_EQ(data.unlockedDecos, ownedBefore);
        }
    }
}

// A save holding hats this game does not know loads without them, says so, and keeps the rest
// (pieces that are no numbers are skipped by the decoding anyway).
TEST(HatSave, UnknownHatsInTheSaveAreDroppedWithAWarning) {
    PlayerData saved;
    saved.unlockedDecos = "3,99,x,7";
    saved.equippedDecos = "0";
    engine::LogCapture log;
    PlayerData loaded = parsePlayerData(serializePlayerData(saved));
    EXPECT_EQ(loaded.unlockedDecos, "3,x,7");
    EXPECT_EQ(
        loaded.GetUnlockedDecorations(),
        (std::vector<PlayerDecoration>{PlayerDecoration::CrownHat, PlayerDecoration::KnightHat}));
    EXPECT_EQ(loaded.equippedDecos, "");
    EXPECT_FALSE(loaded.HasAnyDecorationsEquipped());
    EXPECT_TRUE(log.contains("unknown hat 99 in unlockedDecos"));
    EXPECT_TRUE(log.contains("unknown hat 0 in equippedDecos"));
}

struct StoreRig : GameRig {
    StoreRig() {
        startUp();
        for (int nr = 1; nr <= 6; ++nr) {
            data().GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
        }
        frames(1);
    }
    UiRefsStoreDecorations& store() { return *main().hatStore(); }
    int saves() const { return main().playerDataSavesForTesting(); }
    PlayerData savedData() const {
        return parsePlayerData(files.read(SaveFiles::MAIN_FILE).value_or("{}"));
    }
};

// The store opens on the hat the rider wears; browsing dresses the rider and saves each change.
TEST(HatStoreGame, BrowsingWearsOwnedHatsAndThePlaceBeforeTheFirstTakesThemOff) {
    StoreRig rig;
    PlayerData& data = rig.data();
    const PlayerDecorationInfos& hats = *catalogue();
    data.UnlockDecoration(PlayerDecoration::UnicornHat);
    data.UnlockDecoration(PlayerDecoration::FlamingoHat);
    data.EquipDecoration(PlayerDecoration::FlamingoHat);
    rig.click("HeaderMenuStoreDecoBtn");
    ASSERT_TRUE(rig.store().isShown());
    const int flamingo = hats.indexOf(PlayerDecoration::FlamingoHat);
    EXPECT_EQ(rig.store()._currentDecoPrefabHandleIndex, flamingo);
    EXPECT_TRUE(rig.store().ShowEquipped);
    EXPECT_FALSE(rig.store().ShowBuyBtn);

    // To the first hat, then the place before it: the worn hat comes off, saved.
    for (int i = flamingo; i > 0; --i) rig.click("PrevDecoHatBtn");
    ASSERT_EQ(rig.store()._currentDecoPrefabHandleIndex, 0);
    EXPECT_TRUE(data.HasDecorationEquipped(PlayerDecoration::FlamingoHat)) << "not owned: kept on";
    int saves = rig.saves();
    rig.click("PrevDecoHatBtn");
    EXPECT_EQ(rig.store()._currentDecoPrefabHandleIndex, -1);
    EXPECT_FALSE(data.HasAnyDecorationsEquipped());
    EXPECT_EQ(rig.saves(), saves + 1);
    EXPECT_EQ(rig.store().model, nullptr);
    EXPECT_FALSE(rig.store().ShowPrevBtn);
    EXPECT_EQ(rig.savedData().equippedDecos, "");

    // Back onto owned hats: each is worn alone as it comes up.
    for (int i = -1; i < flamingo; ++i) rig.click("NextDecoHatBtn");
    EXPECT_EQ(data.GetEquippedDecorations(), std::vector{PlayerDecoration::FlamingoHat});
    EXPECT_EQ(rig.savedData().equippedDecos, "5");
    rig.click("StoreDecorationsBackBtn");
    rig.frames(30);
    EXPECT_FALSE(rig.store().isShown());
    // Shown again, it is where it was left; the Cancel key closes it as its back button does.
    rig.click("HeaderMenuStoreDecoBtn");
    EXPECT_EQ(rig.store()._currentDecoPrefabHandleIndex, flamingo);
    rig.main().OnCancelPressed();
    rig.frames(30);
    EXPECT_FALSE(rig.store().isShown());
    EXPECT_TRUE(rig.main().dialogs().empty()) << "no question whether to quit";
}

// Coins and hat go into one save write; short of coins nothing is spent or written and the
// player learns how many coins are missing.
TEST(HatStoreGame, BuyingWithExactlyThePriceLeavesNoCoinsAndWearsTheHatInOneSave) {
    StoreRig rig;
    PlayerData& data = rig.data();
    rig.click("HeaderMenuStoreDecoBtn");
    const PlayerDecorationInfos::Info& first = hatAt(0);

    data.coins = first.costInCoins - 1;
    int saves = rig.saves();
    rig.click("BuyDecoBtn");
    EXPECT_EQ(data.coins, first.costInCoins - 1);
    EXPECT_FALSE(data.HasAnyDecorationsUnlocked());
    EXPECT_EQ(rig.saves(), saves);
    const UiRefsDialogOutOfCoins* short_ =
        rig.world().findObjectOfType<UiRefsDialogOutOfCoins>(true);
    ASSERT_NE(short_, nullptr);
    EXPECT_TRUE(short_->isShown());
    EXPECT_EQ(short_->missingCoins(), 1);

    // A save that cannot be written takes the purchase back.
    data.coins = first.costInCoins;
    rig.files.setFaultInjectorForTesting([](auto) { return true; });
    rig.click("BuyDecoBtn");
    rig.files.setFaultInjectorForTesting({});
    EXPECT_EQ(data.coins, first.costInCoins);
    EXPECT_FALSE(data.HasAnyDecorationsUnlocked());
    EXPECT_FALSE(data.HasAnyDecorationsEquipped());
    bool told = false;
    for (const DialogData& d : rig.main().dialogs().entries()) {
        told = told || d.Text.find("buy_hat_fail:") != std::string::npos;
    }
    EXPECT_TRUE(told) << "the player learns that the hat was not bought";
    EXPECT_FALSE(rig.store().boughtEffectPlaying());

    saves = rig.saves();
    rig.click("BuyDecoBtn");
    EXPECT_EQ(rig.saves(), saves + 1);
    const PlayerData saved = rig.savedData();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.unlockedDecos, std::to_string(static_cast<int>(first.Id)));
    EXPECT_EQ(saved.equippedDecos, saved.unlockedDecos);
    EXPECT_TRUE(rig.store().ShowEquipped);
    EXPECT_FALSE(rig.store().ShowBuyBtn);
    EXPECT_TRUE(rig.store().boughtEffectPlaying());
    rig.click("BuyDecoBtn");
    EXPECT_EQ(rig.saves(), saves + 1) << "an owned hat is not sold twice";
}

// The rider wears the hat on the bare head; the ride's ghost, recorded with it, wears it too.
TEST(HatStoreGame, TheRiderAndTheGhostOfItsRideWearTheHat) {
    GameRig rig;
    rig.startUp();
    rig.data().UnlockDecoration(PlayerDecoration::CrownHat);
    rig.data().EquipDecoration(PlayerDecoration::CrownHat);
    rig.startRide("Level-1-1");
    const Character* rider = rig.run().rider();
    ASSERT_NE(rider, nullptr);
    const auto art = bikeArt();
    EXPECT_EQ(rider->HeadRenderer->sprite, bikeSprite(art, "head-nohelmet"));
    ASSERT_EQ(rider->DecoHatCtn->childCount(), 1u);
    const auto* hat = rider->DecoHatCtn->child(0).getComponent<engine::SpriteRenderer>();
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->sprite->name, "hat-CrownHat");

    rig.rideToTheEnd(3000);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    const Recording* own = rig.data().GetRecording("Level-1-1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->decos, "3");
    EXPECT_TRUE(own->HasSteps());

    // Without hats now, the rider has the bike's helmet back; the ghost keeps its crown.
    rig.data().UnequipDecoration(PlayerDecoration::CrownHat);
    ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));  // the finish moved on to the next level
    rig.main().ChangeStateTo(State::Reset);
    rig.rideToTheStart();
    EXPECT_EQ(rig.run().rider()->HeadRenderer->sprite, bikeSprite(art, "head-1"));
    EXPECT_EQ(rig.run().rider()->DecoHatCtn->childCount(), 0u);
    rig.main().setGameFirstTapHappened(true);
    rig.frames(5);
    const GhostBike* ghost = rig.run().ghostBike();
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(rig.run().ghost().recording(), nullptr) << "the ride races its own best";
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    ASSERT_TRUE(ghost->HeadRenderer);
    EXPECT_EQ(ghost->decorations(), std::vector{PlayerDecoration::CrownHat});
    EXPECT_EQ(ghost->HeadRenderer->sprite, bikeSprite(art, "head-nohelmet"));
    ASSERT_EQ(ghost->HatMount->childCount(), 1u);
    EXPECT_NEAR(ghost->HatMount->child(0).getComponent<engine::SpriteRenderer>()->alpha(),
                GhostBike::GHOST_ALPHA, 1e-6);
}

// The head nods loose on its neck as the rider rides and leans; the hat keeps the head's rest
// bearing on the torso and stays on top of the head's circle, on every bike.
TEST(HatStoreGame, TheHatSitsOnTheHeadAsTheBodyLeansNotAsTheHeadNods) {
    for (const int bikeNr : {1, 5}) {
        SCOPED_TRACE(bikeNr);
        GameRig rig;
        rig.startUp();
        rig.data().GetBike(bikeNr)->l = false;
        rig.data().sbi = bikeNr;
        rig.data().UnlockDecoration(PlayerDecoration::CrownHat);
        rig.data().EquipDecoration(PlayerDecoration::CrownHat);
        rig.startRide("Level-1-1");
        rig.main().setGameFirstTapHappened(true);
        Character* rider = rig.run().rider();
        ASSERT_NE(rider, nullptr);
        const float restBearing = rider->memory[Character::HeadLimb].localRotation.eulerZ() -
                                  rider->memory[Character::TorsoLimb].localRotation.eulerZ();
        const auto delta = [](float a, float b) { return std::remainder(a - b, 360.0f); };
        float largestNod = 0.0f;
        float onTop = -1.0f;  // the hat's distance from the head's centre
        for (const bool leanForward : {false, true}) {
            leanForward ? rider->TiltRight() : rider->StopTilt();
            for (int step = 0; step < 6; ++step) {
                rig.frames(10);
                const auto& head = rider->limbs[Character::HeadLimb]->transform();
                const auto& torso = rider->limbs[Character::TorsoLimb]->transform();
                const auto& hat = rider->DecoHatCtn->transform();
                const float upright = torso.eulerZ() + restBearing;
                largestNod = std::max(largestNod, std::abs(delta(head.eulerZ(), upright)));
                EXPECT_NEAR(delta(hat.eulerZ(), upright), 0.0f, 0.5f);
                const engine::Vec3 d = hat.position() - head.position();
                const float fromCentre = engine::Vec2{d.x, d.y}.length();
                if (onTop < 0.0f) {
                    onTop = fromCentre;
                }
                EXPECT_NEAR(fromCentre, onTop, 0.01f);
            }
        }
        EXPECT_GT(largestNod, 10.0f) << "the head did not nod: nothing was shown";
    }
}

}  // namespace
}  // namespace Trelvex
