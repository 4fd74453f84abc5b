/*
 * Registers the in-game screen, its panels and the watch and ad screens under the names by which
 * layouts refer to them. All go through addScreen, which gives them the same two settings.
 */
#include "game/ui/UiRefsGameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsGameLevelFinishedCtn.h"
#include "game/ui/UiRefsGamePauseCtn.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/ui/UiRefsGameRewind.h"
#include "game/ui/UiRefsHouseAd.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "game/ui/UiRefsWatch.h"

namespace Trelvex {

namespace {

// T must have defaultSelected and animatedContent, or the instantiation does not compile. The
// inner callbacks hold the screen by reference, so it must still exist whenever they are called.
template <class T>
void addScreen(engine::ComponentRegistry& registry, const char* name) {
    registry.add<T>(name, [](T& screen, const engine::ComponentSettings& s) {
        s.object("defaultSelected",
                 [&screen](engine::GameObject* o) { screen.defaultSelected.reset(o); });
        s.component<engine::RectTransform>(
            "animatedContent", [&screen](engine::RectTransform* r) { screen.animatedContent = r; });
    });
}

}  // namespace

// Changing a name here breaks the layouts that use it, even if the class keeps its own name.
void registerInGameScreenComponents(engine::ComponentRegistry& registry) {
    addScreen<UiRefsGame>(registry, "UiRefsGame");
    addScreen<UiRefsGamePauseCtn>(registry, "UiRefsGamePauseCtn");
    addScreen<UiRefsGameRetryCtn>(registry, "UiRefsGameRetryCtn");
    addScreen<UiRefsGameLevelFinishedCtn>(registry, "UiRefsGameLevelFinishedCtn");
    addScreen<UiRefsGameRewind>(registry, "UiRefsGameRewind");
    addScreen<UiRefsWatch>(registry, "UiRefsWatch");
    addScreen<UiRefsInterstitialAd>(registry, "UiRefsInterstitialAd");
    addScreen<UiRefsHouseAd>(registry, "UiRefsHouseAd");
    addScreen<UiRefsGameEventLevelFinishedCtn>(registry, "UiRefsGameEventLevelFinishedCtn");
}

}  // namespace Trelvex
