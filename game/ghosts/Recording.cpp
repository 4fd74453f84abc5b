/*
 * Links a ride's summary to its samples and turns sample lists into text and back. Step calls are
 * passed on to the linked RecordingSteps, so a recording built without samples needs
 * InitUnlinkedRecordingSteps or ImportRecordingStepsFrom first. Until then the changing calls log
 * an error and do nothing, while the reading ones return null or an empty list. For the wire, a
 * list becomes JSON and then Base64, and decoding takes the same path backwards.
 */
#include "game/ghosts/Recording.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Encoding.h"
#include "engine/platform/FloatText.h"
#include "engine/platform/Log.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/ghosts/RecordingJson.h"

namespace Trelvex {
namespace {

constexpr const char* NO_STEPS_ERROR =
    "The recordings RecordingSteps are null - call InitUnlinkedRecordingSteps() or "
    "ImportRecordingStepsFrom() before you do any steps operations.";

std::string floatText(float value) {
    return engine::shortestFloatText(value);
}

// One static list, so that GetRecordingStepsForUpload can return a reference that stays valid when
// no samples are linked.
const std::vector<RecordingStep>& noSteps() {
    static const std::vector<RecordingStep> empty;
    return empty;
}

}  // namespace

// The new samples object takes its id from the member, since the parameter has already been moved
// from; this relies on `id` being declared before `recordingSteps`. Steps are copied one by one,
// so later changes to either recording leave the other's samples alone.
Recording::Recording(std::string id_, const Recording& other)
    : id(std::move(id_)),
      playerName(other.playerName),
      bikeNr(other.bikeNr),
      time(other.time),
      type(other.type),
      uploaded(other.uploaded),
      decos(other.decos),
      stuntScore(other.stuntScore),
      stuntWheelyTime(other.stuntWheelyTime),
      stuntAirTime(other.stuntAirTime),
      stuntNumFrontFlips(other.stuntNumFrontFlips),
      stuntNumBackFlips(other.stuntNumBackFlips),
      recordingSteps(std::make_shared<RecordingSteps>(id)) {
    PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(_resolvedDecorations, decos);
    if (other.recordingSteps) {
        for (const auto& step : other.recordingSteps->steps) {
            recordingSteps->AddStep(step.t, step.x, step.y, step.r, step.boost());
        }
    }
}

void Recording::InitUnlinkedRecordingSteps() {
    recordingSteps = std::make_shared<RecordingSteps>(id);
}

void Recording::ImportRecordingStepsFrom(PlayerDataRecordings& shared) {
    auto found = shared.GetRecordingsObject(id);
    if (!found) {
        found = std::make_shared<RecordingSteps>(id);
        shared.AddRecordingsObject(found);
        // NO_TIME is 9999, so a smaller value means the summary claims a ride, say of 45.2 s, that
        // has no samples behind it. A recording without a time gets its empty list with no
        // warning.
        if (time < 9998.0f) {
            engine::Log::warning("Recordings Steps for Recording '" + id +
                                 "' not found, but time is '" + floatText(time) + "'!");
            bikeNr = 1;
            time = NO_TIME;
        }
    }
    recordingSteps = std::move(found);
}

void Recording::ExportRecordingStepsTo(PlayerDataRecordings& shared) const {
    shared.AddRecordingsObject(recordingSteps);
}

const std::vector<RecordingStep>& Recording::GetRecordingStepsForUpload() const {
    return recordingSteps ? recordingSteps->steps : noSteps();
}

void Recording::AddStep(float stepTime, float x, float y, float rotation, bool boost) {
    if (!recordingSteps) {
        engine::Log::error(NO_STEPS_ERROR);
        return;
    }
    recordingSteps->AddStep(stepTime, x, y, rotation, boost);
}

void Recording::RemoveStepsAfter(float after) {
    if (!recordingSteps) {
        engine::Log::error(NO_STEPS_ERROR);
        return;
    }
    recordingSteps->RemoveStepsAfter(after);
}

void Recording::Clear() {
    if (!recordingSteps) {
        engine::Log::error(NO_STEPS_ERROR);
        return;
    }
    recordingSteps->Clear();
}

const RecordingStep* Recording::GetPreviousStep(float at) const {
    return recordingSteps ? recordingSteps->GetPreviousStep(at) : nullptr;
}

const RecordingStep* Recording::GetNextStep(float at) const {
    return recordingSteps ? recordingSteps->GetNextStep(at) : nullptr;
}

void Recording::SetTime(float value) {
    time = roundToThousandths(value);
}

// Cuts rather than rounds, so a directly assigned 12.3456 gives 12.345.
float Recording::GetTimeAsFloat1000th() const {
    if (!std::isfinite(time)) {
        return time;
    }
    // In single precision, so 45.2 s stays 45.2 and does not become 45.199.
    return std::trunc(time * 1000.0f) / 1000.0f;
}

// `_resolvedDecorations` takes no part in the comparison. Two recordings without a samples object
// match, but a missing object differs from an empty one.
bool Recording::operator==(const Recording& other) const {
    auto sameSteps = [&] {
        if (!recordingSteps || !other.recordingSteps) {
            return !recordingSteps && !other.recordingSteps;
        }
        return *recordingSteps == *other.recordingSteps;
    };
    return id == other.id && playerName == other.playerName && bikeNr == other.bikeNr &&
           time == other.time && type == other.type && uploaded == other.uploaded &&
           decos == other.decos && stuntScore == other.stuntScore &&
           stuntWheelyTime == other.stuntWheelyTime && stuntAirTime == other.stuntAirTime &&
           stuntNumFrontFlips == other.stuntNumFrontFlips &&
           stuntNumBackFlips == other.stuntNumBackFlips && sameSteps();
}

std::string encodeRecordingStepsForWire(const std::vector<RecordingStep>& steps) {
    std::string json;
    // The 48 bytes per step are only an estimate to save reallocations; the string still grows
    // when the text is longer.
    json.reserve(steps.size() * 48 + 2);
    appendStepsJson(json, steps);
    return engine::base64Encode(json);
}

std::optional<std::vector<RecordingStep>> decodeRecordingStepsFromWire(std::string_view text) {
    auto bytes = engine::base64Decode(text);
    if (!bytes) {
        return std::nullopt;
    }
    // With exceptions turned off here, broken JSON comes back as a discarded value; a wrong field
    // throws later, in stepsFromJson, and is caught below.
    auto doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded()) {
        return std::nullopt;
    }
    try {
        return stepsFromJson(doc);
    } catch (const JsonFieldError&) {
        return std::nullopt;
    }
}

}  // namespace Trelvex
