/*
 * Translates recordings and their samples to JSON and back. Summaries are built as a JSON object,
 * while sample lists are written straight into a string without a tree in between. Reading works
 * on parsed values in both cases and checks the outer shape before touching the fields. Writers
 * and readers spell the same keys separately, so a key has to change on both sides or written data
 * is no longer read back.
 */
#include "game/ghosts/RecordingJson.h"

namespace Trelvex {

OrderedJson recordingToJson(const Recording& recording) {
    OrderedJson j = OrderedJson::object();
    j["id"] = recording.id;
    // A missing name is written as null, which keeps it apart from an empty one.
    j["playerName"] = recording.playerName ? OrderedJson(*recording.playerName) : OrderedJson();
    j["bikeNr"] = recording.bikeNr;
    j["time"] = jsonFromFloat(recording.time);
    j["type"] = recording.type;
    j["uploaded"] = recording.uploaded;
    j["decos"] = recording.decos;
    j["stuntScore"] = recording.stuntScore;
    j["stuntWheelyTime"] = jsonFromFloat(recording.stuntWheelyTime);
    j["stuntAirTime"] = jsonFromFloat(recording.stuntAirTime);
    j["stuntNumFrontFlips"] = recording.stuntNumFrontFlips;
    j["stuntNumBackFlips"] = recording.stuntNumBackFlips;
    return j;
}

Recording recordingFromJson(const nlohmann::json& object) {
    requireObject(object, "recording");
    // Starts from the default values and leaves the samples unlinked, so they have to be attached
    // before steps can be added.
    Recording r;
    readString(object, "id", r.id);
    readOptionalString(object, "playerName", r.playerName);
    readInt32(object, "bikeNr", r.bikeNr);
    readFloat(object, "time", r.time);
    readString(object, "type", r.type);
    readBool(object, "uploaded", r.uploaded);
    readString(object, "decos", r.decos);
    readInt32(object, "stuntScore", r.stuntScore);
    readFloat(object, "stuntWheelyTime", r.stuntWheelyTime);
    readFloat(object, "stuntAirTime", r.stuntAirTime);
    readInt32(object, "stuntNumFrontFlips", r.stuntNumFrontFlips);
    readInt32(object, "stuntNumBackFlips", r.stuntNumBackFlips);
    return r;
}

void appendStepsJson(std::string& out, const std::vector<RecordingStep>& steps) {
    out += '[';
    bool first = true;
    for (const auto& step : steps) {
        // Each object after the first brings its own leading comma, so an empty list gives [] and
        // no trailing comma has to be removed.
        out += first ? "{\"t\":" : ",{\"t\":";
        first = false;
        appendFloat(out, step.t);
        out += ",\"x\":";
        appendFloat(out, step.x);
        out += ",\"y\":";
        appendFloat(out, step.y);
        out += ",\"r\":";
        appendFloat(out, step.r);
        out += ",\"b\":";
        out += std::to_string(step.b);
        out += '}';
    }
    out += ']';
}

std::vector<RecordingStep> stepsFromJson(const nlohmann::json& array) {
    // The shape is checked first because an object could be looped over as well, and its values
    // would then be taken for steps.
    if (!array.is_array()) {
        throw JsonFieldError("steps: expected a list");
    }
    std::vector<RecordingStep> steps;
    steps.reserve(array.size());
    for (const auto& element : array) {
        requireObject(element, "step");
        RecordingStep step;
        // Values are taken as stored: they were rounded when the step was taken.
        readFloat(element, "t", step.t);
        readFloat(element, "x", step.x);
        readFloat(element, "y", step.y);
        readFloat(element, "r", step.r);
        readInt32(element, "b", step.b);
        steps.push_back(step);
    }
    return steps;
}

void appendRecordingStepsJson(std::string& out, const RecordingSteps& steps) {
    out += "{\"id\":";
    // The id goes through the JSON library for its quotes and escapes. With the replace handler,
    // invalid UTF-8 becomes a replacement character instead of raising an exception.
    out += OrderedJson(steps.id).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    out += ",\"steps\":";
    appendStepsJson(out, steps.steps);
    out += '}';
}

RecordingSteps recordingStepsFromJson(const nlohmann::json& object) {
    requireObject(object, "recording steps");
    RecordingSteps steps;
    readString(object, "id", steps.id);
    // Without a list the result keeps its id and has no steps.
    if (const auto* list = findArray(object, "steps")) {
        steps.steps = stepsFromJson(*list);
    }
    return steps;
}

}  // namespace Trelvex
