/*
 * Holds a driver's public id and name, and fills both from one JSON object of a reply.
 */
#pragma once
#include <string>

#include "game/server/data/JsonFields.h"

namespace Trelvex::Server::Data {

struct DriverData {
    std::string publicUniqueId;
    std::string name;
    void read(const JsonFields& in) {
        in.read("publicUniqueId", publicUniqueId);
        in.read("name", name);
    }
};

}  // namespace Trelvex::Server::Data
