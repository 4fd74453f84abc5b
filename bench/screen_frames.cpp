// CPU time of a frame of each menu screen at 1280 x 720 with SDL's software renderer, headless:
// the real main scene with every layout, the screen shown with sample data (the controller
// stopped), against a frame of the same world with every screen hidden, in the same run. Each
// screen's triangle fills are replayed by the span blend and by the reference filler it replaced,
// so the frame's cost before the span blend is shown beside today's.
#include "bench/support/CpuTime.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "bench/support/RasterReplay.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "game/core/GameWorld.h"
#include "game/data/Catalogue.h"
#include "game/ui/UiRefsCrazyLevels.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/util/Localize.h"

namespace {

// Builds the whole game world on a headless renderer wrapped in a recorder, switches its
// controller off and feeds the screens sample data. For each row it hides everything, shows one
// screen, times a run of frames, then records the fills of one more frame and replays them with
// both fillers. Recording stays off during the timed frames, so copying vertices does not count
// towards them. The hidden baseline is timed the same way, before the rows.
constexpr int kFrames = 300;

}  // namespace

int main() {
    using namespace Trelvex;
    // Declared before the renderer so that SDL is up first and shut down last.
    engine::SdlContext sdl(true);
    auto renderer = engine::SdlRenderer::createHeadless(1280, 720);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    // Holds a reference to the renderer, and the world draws through this object by pointer, so
    // both must outlive game; the declaration order sees to that.
    bench::RecordingRenderer recorder(*renderer);
    GameWorldSetup setup;
    setup.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
    setup.frameLength = 1.0 / 60.0;
    setup.renderer = &recorder;
    std::string error;
    // If the file cannot be loaded the run goes on with the texts setup already has.
    if (auto texts = Localization::loadFile(setup.contentFolder / "loc" / "en.json", &error)) {
        setup.main.texts = std::move(*texts);
    }
    GameWorld game(std::move(setup));
    // The screens alone, as the bench shows them: the controller would switch them by its state.
    game.scene.main->setEnabled(false);
    engine::World& world = game.world;
    PlayerData player;
    Catalogue::mergeLevels(player);
    for (PlayerRegion& r : player.regions) {
        r.locked(r.nr < 3);
        for (PlayerLevel& l : r.levels) {
            l.locked(r.nr == 3);
            l.playerBestTime(l.star1Time);
        }
    }
    // Hides every UiRefs found, not just the four measured, so that nothing from an earlier row is
    // drawn in the next.
    auto hideAll = [&] {
        for (UiRefs* s : world.findObjectsOfType<UiRefs>(true)) s->setIsShown(false);
        if (game.scene.menuBackground)
            game.scene.menuBackground->setActive(false);
    };
    auto localize = [&game](std::string_view key) { return game.main().Localize(key); };
    auto* header = world.findObjectOfType<UiRefsMenuHeader>(true);
    auto* menu = world.findObjectOfType<UiRefsMainMenu>(true);
    auto* career = world.findObjectOfType<UiRefsSingleplayer>(true);
    auto* crazy = world.findObjectOfType<UiRefsCrazyLevels>(true);
    if (!header || !menu || !career || !crazy) {
        std::fprintf(stderr, "screens missing\n");
        return 1;
    }
    for (UiRefs* s : std::initializer_list<UiRefs*>{header, menu, career, crazy})
        s->localize = localize;
    header->Stars = player.collectedStars();
    header->ShowStars = true;
    header->Coins = 1250;
    header->ShowCoins = true;
    // Both screens read player through a pointer, so it must stay alive while frames run.
    career->playerData = &player;
    crazy->playerData = &player;

    struct Row {
        const char* name;
        double ms;
        bench::ReplayFigures fill;
    };
    // Clears the last screen's calls first, so the result belongs to one frame of the current one.
    // The replay size must equal the renderer's, since the recorded vertices are in its pixels.
    // The 20 repeats are averaged, which makes the result comparable with a frame's time.
    auto recordFills = [&] {
        recorder.calls.clear();
        recorder.recording = true;
        game.runFrame();
        recorder.recording = false;
        return bench::replay(recorder.calls, 1280, 720, 20);
    };
    auto measure = [&](const char* name, const std::function<void()>& show) {
        hideAll();
        show();
        // The last argument is 10 warm-up frames that are not counted, so the work of first
        // showing a screen stays out of the mean.
        const double ms = bench::cpuMillisPerFrame(
            kFrames, [&] { game.runFrame(); }, 10);
        return Row{name, ms, recordFills()};
    };
    hideAll();
    const double hidden = bench::cpuMillisPerFrame(
        kFrames, [&] { game.runFrame(); }, 10);
    // A braced list is evaluated left to right, so the screens are measured in the order written.
    const auto rows = {measure("main menu + header",
                               [&] {
                                   game.scene.menuBackground->setActive(true);
                                   menu->ShowCrazyLevels = menu->ShowEvents = menu->ShowBikeShop =
                                       true;
                                   menu->setIsShown(true);
                                   header->setIsShown(true);
                               }),
                       measure("single-player (67 levels)",
                               [&] {
                                   game.scene.menuBackground->setActive(true);
                                   header->setIsShown(true);
                                   career->setIsShown(true);
                               }),
                       measure("single-player + details",
                               [&] {
                                   game.scene.menuBackground->setActive(true);
                                   header->setIsShown(true);
                                   career->setIsShown(true);
                                   // Nothing here closes the details again, so this row has to
                                   // come after the plain single-player one.
                                   career->ShowLevelDetails(true);
                               }),
                       measure("crazy levels (15 levels)", [&] {
                           game.scene.menuBackground->setActive(true);
                           header->setIsShown(true);
                           crazy->setIsShown(true);
                       })};
    std::printf("frame with every screen hidden (baseline): %.3f ms CPU\n", hidden);
    for (const Row& r : rows)
        std::printf("%-28s %.3f ms CPU  (%.2fx the baseline; goal under 4 ms)\n", r.name, r.ms,
                    r.ms / hidden);
    std::printf("\ntriangle fills of each frame, span blend against the reference filler:\n");
    // The earlier frame cost is an estimate that swaps one fill time for the other. A 3.0 ms frame
    // with fills of 0.5 ms now and 2.0 ms by the reference prints 4.0x faster and about 4.5 ms
    // before. Text is not recorded, so its cost stays in the unchanged part.
    for (const Row& r : rows)
        std::printf(
            "%-28s fill %.3f ms, was %.3f ms (%.1fx faster); frame %.3f ms, was about %.3f ms\n",
            r.name, r.fill.fastMs, r.fill.referenceMs, r.fill.referenceMs / r.fill.fastMs, r.ms,
            r.ms - r.fill.fastMs + r.fill.referenceMs);
    // Missing the 4 ms goal does not fail the run; only a missing renderer or screen returns 1.
    return 0;
}
