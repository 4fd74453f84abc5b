/*
 * Holds a group's public id, name and members, each member a DriverData, so a change to that
 * struct also affects groups.
 */
#pragma once
#include <string>
#include <vector>

#include "game/server/data/DriverData.h"
#include "game/server/data/JsonFields.h"

namespace Trelvex::Server::Data {

struct GroupData {
    std::string publicUniqueId;
    std::string groupname;
    std::vector<DriverData> members;
    void read(const JsonFields& in) {
        in.read("publicUniqueId", publicUniqueId);
        in.read("groupname", groupname);
        in.read("members", members);
    }
};

}  // namespace Trelvex::Server::Data
