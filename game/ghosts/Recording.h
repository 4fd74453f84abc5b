#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/PlayerDecoration.h"
#include "game/ghosts/RecordingSteps.h"

namespace Trelvex {

class PlayerDataRecordings;

// One ghost: the summary kept in "savegame.dat" and a link to its samples. Copies share the
// samples object, as the stored recording and the shared steps store do.
class Recording final {
public:
    static constexpr float NO_TIME = 9999.0f;

    // Saved members, in the order they are written.
    std::string id;
    std::optional<std::string> playerName;
    int32_t bikeNr = 1;
    float time = NO_TIME;  // seconds, whole milliseconds
    std::string type = "time";
    bool uploaded = false;
    std::string decos;
    int32_t stuntScore = 0;
    float stuntWheelyTime = 0.0f;
    float stuntAirTime = 0.0f;
    int32_t stuntNumFrontFlips = 0;
    int32_t stuntNumBackFlips = 0;

    // Not saved with the summary; linked at start or given unlinked.
    std::shared_ptr<RecordingSteps> recordingSteps;
    // The hats of `decos`, decoded by the copy under a new id.
    std::vector<PlayerDecoration> _resolvedDecorations;

    Recording() = default;
    explicit Recording(std::string id_) : id(std::move(id_)) {}
    // A copy under a new id with copies of all of `other`'s steps (an event ride kept also as
    // the ride of its level).
    Recording(std::string id_, const Recording& other);

    void InitUnlinkedRecordingSteps();
    // Links to the steps with this id; a recording whose steps were lost gets empty ones and,
    // when it claimed a time, loses the time and its bike.
    void ImportRecordingStepsFrom(PlayerDataRecordings& shared);
    void ExportRecordingStepsTo(PlayerDataRecordings& shared) const;
    // The sample list itself (empty when there is no steps object).
    const std::vector<RecordingStep>& GetRecordingStepsForUpload() const;

    void AddStep(float time, float x, float y, float rotation, bool boost);
    void RemoveStepsAfter(float time);
    void Clear();
    const RecordingStep* GetPreviousStep(float time) const;
    const RecordingStep* GetNextStep(float time) const;
    bool HasSteps() const { return recordingSteps && !recordingSteps->steps.empty(); }

    void SetTime(float value);
    float GetTime() const { return time; }
    // The time cut to whole milliseconds, for showing and comparing times.
    float GetTimeAsFloat1000th() const;
    void SetBikeNr(int32_t value) { bikeNr = value; }
    int32_t GetBikeNr() const { return bikeNr; }

    // Equal saved members and equal samples (by content, wherever they live).
    bool operator==(const Recording& other) const;
};

// The step list as the online service sends and receives it: Base64 of a compact JSON array of
// {"t","x","y","r","b"} objects.
std::string encodeRecordingStepsForWire(const std::vector<RecordingStep>& steps);
// Nothing when the text is not Base64 of such an array.
std::optional<std::vector<RecordingStep>> decodeRecordingStepsFromWire(std::string_view text);

}  // namespace Trelvex
