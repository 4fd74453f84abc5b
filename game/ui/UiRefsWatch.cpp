/*
 * Shows a replay's time, driver and overlays by copying the public fields into parts found by name
 * under the screen's object. The parts are looked up once, on the first show or refresh, whichever
 * comes first, and refresh() then rewrites them on LateUpdate.
 */
#include "game/ui/UiRefsWatch.h"

#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsWatch::bind() {
    if (bound_) {
        return;
    }
    // The lookup is not repeated, so a part that is absent at this moment stays null from then on.
    bound_ = true;
    engine::GameObject& me = screenObject();
    const auto find = [&me](const char* name) { return me.findInChildren(name, true); };
    const auto labelOf = [&find](const char* name) -> engine::Label* {
        engine::GameObject* o = find(name);
        return o != nullptr ? o->getComponent<engine::Label>() : nullptr;
    };
    timeLbl_ = labelOf("WatchTimeLbl");
    totalLbl_ = labelOf("WatchTimeTotalLbl");
    driverLbl_ = labelOf("WatchDriverLbl");
    start_ = find("WatchStartOverlay");
    pause_ = find("WatchPauseOverlay");
    end_ = find("WatchEndOverlay");
    pauseBtnCtn_ = find("WatchPauseBtnCtn");
    timeCtn_ = find("WatchTimeCtn");
}

void UiRefsWatch::OnShowMe() {
    bind();
    UiRefs::OnShowMe();
    refresh();
}

const std::string& UiRefsWatch::timeText() const {
    // Being static, the empty string outlives the call, so the returned reference stays valid
    // without a label.
    static const std::string none;
    return timeLbl_ ? timeLbl_->text() : none;
}

void UiRefsWatch::refresh() {
    bind();
    // A replay over a minute long shows minutes from its first second, so the time does not
    // change its width when it passes 60.
    const bool minutes = TimeTotal > 60.0f;
    writeText(timeLbl_, Utils::formatRaceTime(Time, minutes));
    writeText(totalLbl_, "/ " + Utils::formatRaceTime(TimeTotal, minutes));
    std::string driver = DriverName;
    // With several rides the count replaces the driver's name.
    if (RideCount > 1) {
        driver = formatText(text("watchAllRides"), {std::to_string(RideCount)});
    }
    writeText(driverLbl_, driver);
    showPart(start_, ShowStartOverlay);
    showPart(pause_, ShowPauseOverlay);
    showPart(end_, ShowEndOverlay);
    showPart(pauseBtnCtn_, !ShowStartOverlay && !ShowPauseOverlay && !ShowEndOverlay);
    showPart(timeCtn_, true);
}

}  // namespace Trelvex
