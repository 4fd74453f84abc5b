#pragma once
// The mark of a house rider (a rival the service's bot rode) after a name in the lists.
#include <string>

namespace Trelvex {

inline std::string nameWithHouseBadge(const std::string& name, bool house) {
    // A cog (a rider the machine rode), tinted the soft blue of secondary marks, after a thin gap.
    return house ? name + " <color=#8FB3FFFF><sprite name=gear></color>" : name;
}

}  // namespace Trelvex
