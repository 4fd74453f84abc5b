/*
 * Ties the names used in screen layouts to the game's screen types. Each type is added to the
 * registry under its layout name, in most cases with a reader that takes the component's settings
 * and fills its fields. The readers build on two small helpers that put a reference to an object
 * or a component straight into a handle field, and on shared readers for what several screens have
 * in common. registerScreenComponents is the entry point: it registers the engine's UI parts with
 * the theme first and then each group of game screens. A key here and the same key in a layout
 * must match, so renaming one means renaming the other.
 */
#include "game/ui/ScreenComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UiTheme.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/UiRefsDialog.h"
#include "game/ui/EventScreenTypes.h"
#include "game/ui/SettingsComponentTypes.h"
#include "game/ui/StoreScreenTypes.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsCrazyLevelsRegion.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsGameComponentTypes.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsLoadingInit.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsShortMessageOverlay.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsSingleplayerRegion.h"
#include "game/ui/UiRefsStoreDecorations.h"

namespace Trelvex {
namespace {

using engine::ComponentSettings;
using engine::GameObject;

// A reference setting straight into a handle field.
void object(const ComponentSettings& s, const char* key, engine::Handle<GameObject>& field) {
    // The lambda holds the field by reference, so the component that owns the field must stay
    // where it is until the settings object has made the call. The key is not captured; it is only
    // handed on.
    s.object(key, [&field](GameObject* o) { field = o; });
}

// T is deduced from the handle passed in, so the field's declared type decides which component
// type is asked for. Changing a field from a label to an image in its header changes the lookup
// here without an edit.
template <class T>
void component(const ComponentSettings& s, const char* key, engine::Handle<T>& field) {
    s.component<T>(key, [&field](T* c) { field = c; });
}

// What every screen may name: its default selection and the part that slides in.
void readScreen(UiRefs& screen, const ComponentSettings& s) {
    // These two keys are shared by the screens that call this reader, so a screen's own reader
    // must not use the same names for something else.
    object(s, "defaultSelected", screen.defaultSelected);
    component(s, "animatedContent", screen.animatedContent);
}

// Shared by the normal and the crazy level lists. It takes the common base type, so a field added
// here is read for both, while one that belongs to a single list needs its own reader at the
// registration.
void readLevelList(UiRefsLevelList& list, const ComponentSettings& s) {
    readScreen(list, s);
    component(s, "List", list.List);
    component(s, "ListGroup", list.ListGroup);
    component(s, "LevelDetails", list.LevelDetails);
    object(s, "RegionsCtn", list.RegionsCtn);
}

// The competition panel's two tabs, their entries named by number ("TimeRaceEntry0NameLbl").
void readCompetitionTabs(UiRefsSingleplayerLevelDetails& d, const ComponentSettings& s) {
    // Bound by reference, so the writes below land in the component itself and not in a copy.
    auto& race = d.timeCompetition;
    object(s, "TimeCompetitionCtn", race.Ctn);
    object(s, "TimeRacePlayerTimeCtn", race.PlayerTimeCtn);
    component(s, "TimeRaceInfoLbl", race.InfoLbl);
    component(s, "TimeRacePlayerTimeCaptionLbl", race.PlayerTimeCaptionLbl);
    component(s, "TimeRacePlayerTimeLbl", race.PlayerTimeLbl);
    component(s, "TimeRaceImproveLbl", race.ImproveLbl);
    component(s, "TimeRaceImproveBtn", race.ImproveBtn);
    // The size of the entries array decides how many keys are asked for, counting from 0: the
    // second entry (i = 1) reads "TimeRaceEntry1Ctn", "TimeRaceEntry1NameLbl" and so on. Enlarging
    // the array therefore also means naming the added entries in the layout.
    for (size_t i = 0; i < race.entries.size(); ++i) {
        auto& e = race.entries[i];
        const std::string at = "TimeRaceEntry" + std::to_string(i);
        // The index comes from the loop and not from the layout, so an entry's number always
        // agrees with its place in the array.
        e.Index = static_cast<int>(i);
        // The joined string is a temporary that lives until the end of this statement, so the key
        // pointer is valid only during the call.
        object(s, (at + "Ctn").c_str(), e.Ctn);
        component(s, (at + "NameLbl").c_str(), e.NameLbl);
        component(s, (at + "TimeLbl").c_str(), e.TimeLbl);
        component(s, (at + "DiffLbl").c_str(), e.DiffLbl);
        component(s, (at + "SelectBtn").c_str(), e.SelectBtn);
    }
    // The second tab follows the same numbering with its own prefix, "GlobalEntry0" onwards, but
    // its entries have a rank, a watch button and an ad icon in place of the difference and select
    // button.
    auto& global = d.globalTime;
    object(s, "GlobalTimeCtn", global.Ctn);
    object(s, "GlobalWatchAllBtn", global.WatchAllBtn);
    component(s, "GlobalInfoLbl", global.InfoLbl);
    component(s, "GlobalHeaderLbl", global.HeaderLbl);
    for (size_t i = 0; i < global.entries.size(); ++i) {
        auto& e = global.entries[i];
        const std::string at = "GlobalEntry" + std::to_string(i);
        e.Index = static_cast<int>(i);
        object(s, (at + "Ctn").c_str(), e.Ctn);
        object(s, (at + "WatchBtn").c_str(), e.WatchBtn);
        object(s, (at + "AdIcon").c_str(), e.AdIcon);
        component(s, (at + "RankLbl").c_str(), e.RankLbl);
        component(s, (at + "NameLbl").c_str(), e.NameLbl);
        component(s, (at + "TimeLbl").c_str(), e.TimeLbl);
    }
}

// Reads one region's panel for both the normal and the crazy levels. The three unlock conditions
// (stars, wins, ghosts) each have a line, a label and a check mark, so a further condition needs
// all three keys.
void readRegion(UiRefsSingleplayerRegion& r, const ComponentSettings& s) {
    // The field's present value is handed over as the fallback. It goes through the check below
    // like a value from the layout, so a default under 1 would be reported too.
    r.RegionNr = s.integer("RegionNr", r.RegionNr);
    if (r.RegionNr < 1) {
        // The number 1 passes, while 0 and negative numbers are reported against this key.
        s.fail("RegionNr", "regions count from 1");
    }
    component(s, "TitleLbl", r.TitleLbl);
    object(s, "LevelsCtn", r.LevelsCtn);
    object(s, "LockOverlay", r.LockOverlay);
    object(s, "UnlockBtn", r.UnlockBtn);
    component(s, "UnlockLbl", r.UnlockLbl);
    object(s, "StarsLine", r.StarsLine);
    object(s, "WinsLine", r.WinsLine);
    object(s, "GhostsLine", r.GhostsLine);
    component(s, "StarsLineLbl", r.StarsLineLbl);
    component(s, "WinsLineLbl", r.WinsLineLbl);
    component(s, "GhostsLineLbl", r.GhostsLineLbl);
    object(s, "StarsLineCheck", r.StarsLineCheck);
    object(s, "WinsLineCheck", r.WinsLineCheck);
    object(s, "GhostsLineCheck", r.GhostsLineCheck);
}

void registerMenus(engine::ComponentRegistry& registry) {
    registry.add<UiRefsMainMenu>(
        "UiRefsMainMenu", [](UiRefsMainMenu& m, const ComponentSettings& s) {
            readScreen(m, s);
            // The first entry spells out std::pair, which fixes the element type for the plain
            // braces after it. All entries must therefore point to the same handle type, here
            // object handles; the player name is a component reference and is read on its own
            // below the loop.
            for (auto [key, field] : {std::pair{"CrazyLevelsBtn", &m.CrazyLevelsBtn},
                                      {"EventsBtn", &m.EventsBtn},
                                      {"StoreBikesBtn", &m.StoreBikesBtn},
                                      {"RewardedVideoBtn", &m.RewardedVideoBtn},
                                      {"MainMenuManageAccountBtn", &m.MainMenuManageAccountBtn},
                                      {"BugReportBtn", &m.BugReportBtn},
                                      {"NewsletterBtn", &m.NewsletterBtn},
                                      {"ControlsBtn", &m.ControlsBtn},
                                      {"DebugBtn", &m.DebugBtn},
                                      {"QuitGameBtn", &m.QuitGameBtn},
                                      {"BehindTheScenesBtn", &m.BehindTheScenesBtn},
                                      {"SocialBtns", &m.SocialBtns},
                                      {"SoundOnIcon", &m.SoundOnIcon},
                                      {"SoundOffIcon", &m.SoundOffIcon},
                                      {"BehindTheScenesNewHint", &m.BehindTheScenesNewHint},
                                      {"BikeShopIntroMark", &m.BikeShopIntroMark},
                                      {"CrazyLevelsIntroMark", &m.CrazyLevelsIntroMark},
                                      {"EventsIntroMark", &m.EventsIntroMark}}) {
                // The pairs hold the addresses of the screen's own fields, so dereferencing one
                // fills the field directly.
                object(s, key, *field);
            }
            component(s, "PlayerNameLbl", m.PlayerNameLbl);
        });
    registry.add<UiRefsMenuHeader>(
        "UiRefsMenuHeader", [](UiRefsMenuHeader& h, const ComponentSettings& s) {
            readScreen(h, s);
            object(s, "StarsCtn", h.StarsCtn);
            object(s, "CoinsCtn", h.CoinsCtn);
            object(s, "HeaderMenuStoreBikeBtn", h.HeaderMenuStoreBikeBtn);
            object(s, "HeaderMenuStoreDecoBtn", h.HeaderMenuStoreDecoBtn);
            component(s, "StarsLbl", h.StarsLbl);
            component(s, "CoinsLbl", h.CoinsLbl);
        });
}

void registerLevelScreens(engine::ComponentRegistry& registry) {
    // Added without a reader, so nothing in this registration copies layout settings into its
    // fields.
    registry.add<UiRefsSingleplayerLevelBtn>("UiRefsSingleplayerLevelBtn");
    registry.add<UiRefsSingleplayerRegion>("UiRefsSingleplayerRegion", readRegion);
    // The lambda takes the derived type the registry hands over and passes it on as the base type
    // that readRegion expects, so both region types obey the same keys and the same number check.
    registry.add<UiRefsCrazyLevelsRegion>(
        "UiRefsCrazyLevelsRegion",
        [](UiRefsCrazyLevelsRegion& r, const ComponentSettings& s) { readRegion(r, s); });
    registry.add<UiRefsSingleplayer>("UiRefsSingleplayer", readLevelList);
    registry.add<UiRefsCrazyLevels>(
        "UiRefsCrazyLevels",
        [](UiRefsCrazyLevels& c, const ComponentSettings& s) { readLevelList(c, s); });
    registry.add<UiRefsSingleplayerLevelDetails>(
        "UiRefsSingleplayerLevelDetails",
        [](UiRefsSingleplayerLevelDetails& d, const ComponentSettings& s) {
            readScreen(d, s);
            component(s, "TitleLbl", d.TitleLbl);
            component(s, "BestTimeLbl", d.BestTimeLbl);
            component(s, "CoinRewardLbl", d.CoinRewardLbl);
            component(s, "StartLbl", d.StartLbl);
            component(s, "RaceAgainstLbl", d.RaceAgainstLbl);
            component(s, "LoadingLbl", d.LoadingLbl);
            // The layout counts stars from 1 and the arrays from 0, so "Star1TimeLbl" goes to slot
            // 0 and "Star3TimeLbl" to slot 2. The images below follow the same shift, which keeps
            // a star's label and image at the same index.
            component(s, "Star1TimeLbl", d.StarTimeLbls[0]);
            component(s, "Star2TimeLbl", d.StarTimeLbls[1]);
            component(s, "Star3TimeLbl", d.StarTimeLbls[2]);
            component(s, "Star1Img", d.StarImgs[0]);
            component(s, "Star2Img", d.StarImgs[1]);
            component(s, "Star3Img", d.StarImgs[2]);
            object(s, "BestTimeCtn", d.BestTimeCtn);
            object(s, "CoinRewardCtn", d.CoinRewardCtn);
            object(s, "StartBtn", d.StartBtn);
            object(s, "CompetitionCtn", d.CompetitionCtn);
            object(s, "WatchTheBestBigBtn", d.WatchTheBestBigBtn);
            object(s, "RaceAgainstCtn", d.RaceAgainstCtn);
            component(s, "ContentCtn", d.ContentCtn);
            // Both positions are plain values rather than references, and each passes its current
            // value as the fallback, so the defaults live with the fields in the header.
            d.normalPosition = s.vec2("normalPosition", d.normalPosition);
            d.reducedPosition = s.vec2("reducedPosition", d.reducedPosition);
            object(s, "OfflineHintCtn", d.OfflineHintCtn);
            // The tabs are parts of this same component, so their keys share one set of settings
            // with those above. The "TimeRace" and "Global" prefixes keep them apart.
            readCompetitionTabs(d, s);
        });
}

void registerStoreScreens(engine::ComponentRegistry& registry) {
    registry.add<UiRefsStoreDecorations>(
        "UiRefsStoreDecorations", [](UiRefsStoreDecorations& d, const ComponentSettings& s) {
            readScreen(d, s);
            component(s, "CoinsLbl", d.CoinsLbl);
            component(s, "PriceLbl", d.PriceLbl);
            component(s, "HatNameLbl", d.HatNameLbl);
            component(s, "HatModel", d.HatModel);
            component(s, "BoughtEffect", d.BoughtEffect);
            // Object handles only, as in the main menu's table; the labels, the model and the
            // effect are component references and are read one by one above.
            for (auto [key, field] : {std::pair{"PrevDecoHatBtn", &d.PrevDecoHatBtn},
                                      {"NextDecoHatBtn", &d.NextDecoHatBtn},
                                      {"BuyBtnCtn", &d.BuyBtnCtn},
                                      {"EquippedMarker", &d.EquippedMarker},
                                      {"PriceCtn", &d.PriceCtn},
                                      {"RewardedVideoBtn", &d.RewardedVideoBtn},
                                      {"NoHatMark", &d.NoHatMark}}) {
                object(s, key, *field);
            }
        });
}

void registerFrameScreens(engine::ComponentRegistry& registry) {
    registry.add<UiRefsDialog>("UiRefsDialog", [](UiRefsDialog& d, const ComponentSettings& s) {
        readScreen(d, s);
        component(s, "TextLbl", d.TextLbl);
        component(s, "YesLbl", d.YesLbl);
        component(s, "NoLbl", d.NoLbl);
        component(s, "OkLbl", d.OkLbl);
        object(s, "DialogCancelableBtnsCtn", d.DialogCancelableBtnsCtn);
        object(s, "DialogConfirmBtnsCtn", d.DialogConfirmBtnsCtn);
        component(s, "WrapperCtn", d.WrapperCtn);
    });
    // The shared reader is passed as it is, so this screen takes nothing from a layout beyond the
    // default selection and the animated content.
    registry.add<UiRefsDialogTerms>("UiRefsDialogTerms", readScreen);
    registry.add<UiRefsHandPostureHint>(
        "UiRefsHandPostureHint",
        [](UiRefsHandPostureHint& h, const ComponentSettings& s) { readScreen(h, s); });
    registry.add<UiRefsShortMessageOverlay>(
        "UiRefsShortMessageOverlay", [](UiRefsShortMessageOverlay& m, const ComponentSettings& s) {
            readScreen(m, s);
            component(s, "MessageLbl", m.MessageLbl);
            component(s, "Panel", m.Panel);
        });
    registry.add<UiRefsLoading>("UiRefsLoading", [](UiRefsLoading& l, const ComponentSettings& s) {
        readScreen(l, s);
        component(s, "BikePicture", l.BikePicture);
        component(s, "Content", l.Content);
        object(s, "BackWheel", l.BackWheel);
        object(s, "FrontWheel", l.FrontWheel);
        object(s, "LoadingIcon", l.LoadingIcon);
        object(s, "Logo", l.Logo);
        // The start position is a value with the field's own default as fallback, unlike the
        // references above it.
        l.bikeStartPosition = s.vec2("bikeStartPosition", l.bikeStartPosition);
    });
    registry.add<UiRefsLoadingInit>("UiRefsLoadingInit",
                                    [](UiRefsLoadingInit& b, const ComponentSettings& s) {
                                        // The only reference read for this type. The common screen
                                        // keys are not read here, so naming a default selection or
                                        // animated content for it has no effect through this
                                        // reader.
                                        object(s, "LoadingIcon", b.LoadingIcon);
                                    });
}

}  // namespace

// Looks in the "ui" folder below the content folder. The error pointer is passed on untouched, so
// the loader alone decides what is written to it.
std::optional<engine::UiTheme> loadScreenTheme(const std::filesystem::path& contentFolder,
                                               std::string* error) {
    return engine::UiTheme::load(contentFolder / "ui", error);
}

void registerScreenComponents(engine::ComponentRegistry& registry,
                              std::shared_ptr<const engine::UiTheme> theme) {
    // The theme is moved into the engine's registration and the local pointer is empty afterwards.
    // A later call in this function that needs the theme would have to get a copy made before this
    // line.
    engine::registerUiComponents(registry, std::move(theme));
    // The game's own groups take only the registry. A new screen type belongs in one of these
    // groups or in a further call here, since a layout can use only what has been registered.
    registerMenus(registry);
    registerStoreScreens(registry);
    registerLevelScreens(registry);
    registerFrameScreens(registry);
    registerInGameScreenComponents(registry);
    registerSettingsScreenComponents(registry);
    registerEventScreenComponents(registry);
    registerStoreScreenComponents(registry);
}

}  // namespace Trelvex
