#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Trelvex::Server {

// One recorded bike pose as it travels to the service. Stands in for the ride recording's own
// step type until that is available to the client; the wire form is the same.
struct WireStep {
    float t = 0;
    float x = 0;
    float y = 0;
    float r = 0;
    int32_t b = 0;
};
using StepList = std::vector<WireStep>;

// Compact JSON array of {t,x,y,r,b}, UTF-8, then standard Base64: the "steps" request value
// and the form of a downloaded highscore's steps.
std::string encodeStepsForUpload(const StepList& steps);

}  // namespace Trelvex::Server
