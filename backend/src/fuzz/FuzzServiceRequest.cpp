// libFuzzer target: a request body as it arrives from the network, read for every endpoint, and
// its ride steps decoded and checked. Refusals are expected; crashes, hangs and leaks are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/src/service/Catalogue.h"
#include "backend/src/service/Endpoints.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/RequestParser.h"
#include "backend/src/service/Rides.h"
#include "backend/src/service/Text.h"

using namespace Trelvex::Service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    RequestRules rules{"fuzzkey0000000000001", "1"};
    for (const auto& spec : endpointSpecs()) {
        try {
            RequestFields fields = parseRequest(spec, body, rules);
            for (const char* member : {"time", "value", "stuntWheelyTime"}) {
                if (auto text = fields.find(member))
                    parseSecondsAsMillis(*text);
            }
            if (auto limit = fields.find("limit"))
                parseInteger(*limit);
            if (auto level = fields.find("levelId"))
                isCatalogueLevel(*level);
            if (auto name = fields.find("drivername")) {
                foldCase(*name);
                codePointCount(*name);
            }
            if (auto email = fields.find("email"))
                looksLikeEmail(*email);
            if (auto steps = fields.find("steps")) {
                if (auto decoded = decodeSteps(*steps, 20000)) {
                    checkRide(*decoded, 30000, true, RideLimits{});
                }
            }
        } catch (const ApiException&) {
        }
    }
    // The same bytes as a raw step list, without the Base64 wrapper the body would need.
    decodeSteps(body, 20000);
    return 0;
}
