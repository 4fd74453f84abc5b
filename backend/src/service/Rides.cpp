/*
 * Decodes uploaded ride steps and judges whether a ride could have happened. decodeSteps turns
 * Base64 into text and feeds it to a streaming JSON reader, where a callback that returns false
 * ends the parse and so drops the whole upload. checkRide takes such a list, walks it pair by pair
 * and returns the first rule that fails as a short reason.
 */
#include "backend/src/service/Rides.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Encoding.h"

namespace Trelvex::Service {
namespace {

// Reads [ {"t":..,"x":..,"y":..,"r":..,"b":..}, ... ] without building a tree and refuses any
// other shape as soon as it shows.
class StepReader final : public nlohmann::json::json_sax_t {
public:
    explicit StepReader(size_t maxSteps) : maxSteps_(maxSteps) {}
    std::vector<RideStep> steps;

    bool null() override { return false; }
    bool boolean(bool value) override { return value ? number(1) : number(0); }
    bool number_integer(number_integer_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // Depth 0 is outside, 1 inside the array and 2 inside a step, so an object is welcome only
        // at 1. The size is checked before adding: with maxSteps 2 the third object ends the
        // parse.
        if (depth_ != 1 || steps.size() >= maxSteps_)
            return false;
        ++depth_;
        steps.emplace_back();
        // Each step starts with no members seen, so bits of the previous one cannot make it look
        // complete.
        seen_ = 0;
        return true;
    }
    bool key(string_t& name) override {
        if (name.size() != 1)
            return false;
        member_ = name[0];
        return member_ == 't' || member_ == 'x' || member_ == 'y' || member_ == 'r' ||
               member_ == 'b';
    }
    bool end_object() override {
        --depth_;
        // t, x, y and r must all be there; b alone may be left out.
        return (seen_ & 0x0F) == 0x0F;
    }
    bool start_array(std::size_t) override {
        if (depth_ != 0)
            return false;
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool number(double value) {
        // The depth test also refuses a bare number in the array, where steps may still be empty
        // and back() would be undefined.
        if (depth_ != 2 || !std::isfinite(value))
            return false;
        RideStep& step = steps.back();
        // Members set bits 1, 2, 4 and 8 for t, x, y and r, and 16 for b: a step with only t, x
        // and y has 7 and fails, one without b has 15 and passes.
        int bit = 0;
        switch (member_) {
            case 't':
                step.t = value, bit = 1;
                break;
            case 'x':
                step.x = value, bit = 2;
                break;
            case 'y':
                step.y = value, bit = 4;
                break;
            case 'r':
                step.r = value, bit = 8;
                break;
            case 'b':
                if (value != 0 && value != 1)
                    return false;
                step.b = static_cast<int>(value), bit = 16;
                break;
            default:
                return false;
        }
        if (seen_ & bit)
            return false;  // a member twice
        seen_ |= bit;
        return true;
    }

    size_t maxSteps_;
    int depth_ = 0;
    int seen_ = 0;
    char member_ = 0;
};

}  // namespace

std::optional<std::vector<RideStep>> decodeSteps(std::string_view base64, size_t maxSteps) {
    auto text = engine::base64Decode(base64);
    if (!text)
        return std::nullopt;
    StepReader reader(maxSteps);
    // The last argument asks for strict parsing, so text after the closing bracket fails too.
    if (!nlohmann::json::sax_parse(text->begin(), text->end(), &reader,
                                   nlohmann::json::input_format_t::json, true)) {
        return std::nullopt;
    }
    return std::move(reader.steps);
}

RideVerdict checkRide(const std::vector<RideStep>& steps, int64_t timeMillis, bool knownLevel,
                      const RideLimits& limits) {
    if (!knownLevel)
        return {false, "unknown level"};
    if (steps.empty())
        return {false, "no steps"};
    if (steps.front().t < 0 || steps.front().t > limits.maxStepGap) {
        return {false, "first step out of place"};
    }
    for (size_t i = 1; i < steps.size(); ++i) {
        const RideStep& a = steps[i - 1];
        const RideStep& b = steps[i];
        double dt = b.t - a.t;
        if (dt <= 0)
            return {false, "steps out of time order"};
        if (dt > limits.maxStepGap + limits.timeTolerance)
            return {false, "gap between steps"};
        // With the default cap, a step of 0.2 s may cover 60 * 0.2 + 0.01 = 12.01 units.
        double distance = std::hypot(b.x - a.x, b.y - a.y);
        // Positions are rounded to thousandths, so allow that much slack per step.
        if (distance > limits.maxSpeed * dt + 0.01)
            return {false, "faster than any bike"};
    }
    // 42500 ms becomes 42.5 s, so with the default tolerance the last step must lie between about
    // 42.498 and 42.502.
    double rideSeconds = static_cast<double>(timeMillis) / 1000.0;
    if (std::fabs(steps.back().t - rideSeconds) > limits.timeTolerance) {
        return {false, "last step does not match the ride time"};
    }
    return {true, {}};
}

}  // namespace Trelvex::Service
