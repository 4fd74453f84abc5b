// "savegame-recording-steps.dat" as the loader reads it, the linking of recordings to their
// steps, the step lookups a ghost makes, and the service's wire form of a step list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/data/PlayerData.h"
#include "game/data/RecordingStepsFile.h"
#include "game/ghosts/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace Trelvex;
    engine::Log::setEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(bytes), size);

    if (auto wire = decodeRecordingStepsFromWire(text)) {
        FUZZ_CHECK(decodeRecordingStepsFromWire(encodeRecordingStepsForWire(*wire)) == *wire);
    }

    PlayerDataRecordings steps;
    try {
        steps = parseRecordingSteps(text);
    } catch (const std::exception&) {
        return 0;
    }
    FUZZ_CHECK(parseRecordingSteps(serializeRecordingSteps(steps)) == steps);

    PlayerData data;
    for (const auto& entry : steps.recordingStepsObjects) {
        Recording r(entry->id);
        r.SetTime(12.5f);
        data.AddRecording(r);
    }
    data.AddRecording(Recording("Level-9-9"));  // one whose steps are missing
    data.Init(steps);
    for (auto& recording : data.recordings) {
        FUZZ_CHECK(recording.recordingSteps != nullptr);
        for (float t : {-1.0f, 0.0f, 0.2f, 10.0f, 1e9f}) {
            const auto* p = recording.GetPreviousStep(t);
            const auto* q = recording.GetNextStep(t);
            FUZZ_CHECK((p == nullptr) == !recording.HasSteps());
            FUZZ_CHECK((q == nullptr) == !recording.HasSteps());
        }
        Recording copy("copy", recording);
        copy.RemoveStepsAfter(5.0f);
    }
    return 0;
}
