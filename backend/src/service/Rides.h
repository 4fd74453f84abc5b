#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex::Service {

// One recorded sample of a ride: ride time (s), position, rotation (degrees), booster on.
struct RideStep {
    double t = 0;
    double x = 0;
    double y = 0;
    double r = 0;
    int b = 0;
};

// The steps as the game uploads them: Base64 of a compact JSON array of {t,x,y,r,b} objects.
// Nothing when the text is not that, or holds more than maxSteps steps.
std::optional<std::vector<RideStep>> decodeSteps(std::string_view base64, size_t maxSteps);

struct RideLimits {
    // Fastest bike, fully upgraded, under boost: 36.1 units/s * 1.085 ≈ 39.2; falls and
    // explosions can briefly beat the motor, hence the margin.
    double maxSpeed = 60.0;
    // The game samples every 0.2 s of ride time; slow frames stretch that a little.
    double maxStepGap = 1.0;
    // Step times and the ride time are both rounded to thousandths.
    double timeTolerance = 0.002;
};

struct RideVerdict {
    bool plausible = false;
    std::string reason;  // empty when plausible
};

// Whether a ride could have been ridden: steps in time order and closely spaced, the last step
// at the ride's time, no step faster than the speed cap, and a level of the catalogue.
RideVerdict checkRide(const std::vector<RideStep>& steps, int64_t timeMillis, bool knownLevel,
                      const RideLimits& limits);

}  // namespace Trelvex::Service
