#pragma once
#include <cstdint>

namespace Trelvex {

// One level of a region, career or crazy. Only type, number, lock and best time are saved;
// the star limits come from the catalogue at every start.
class PlayerLevel final {
public:
    enum class Type : int32_t { Career = 0, Crazy = 1 };
    static constexpr float NOT_FINISHED = 999.0f;

    Type type = Type::Career;
    int32_t nr = 1;
    bool l = true;
    float pbt = NOT_FINISHED;
    float star0Time = 0.0f;  // one star at or under this
    float star1Time = 0.0f;  // two stars
    float star2Time = 0.0f;  // three stars

    PlayerLevel() = default;
    PlayerLevel(Type type_, int32_t nr_, bool locked_, float playerBestTime_, float star0Time_,
                float star1Time_, float star2Time_)
        : type(type_),
          nr(nr_),
          l(locked_),
          pbt(playerBestTime_),
          star0Time(star0Time_),
          star1Time(star1Time_),
          star2Time(star2Time_) {}

    bool locked() const { return l; }
    void locked(bool value) { l = value; }
    float playerBestTime() const { return pbt; }
    void playerBestTime(float value) { pbt = value; }

    // The limits are inclusive: a best time equal to a limit earns its stars.
    int stars() const {
        if (pbt <= star2Time) {
            return 3;
        }
        if (pbt <= star1Time) {
            return 2;
        }
        return pbt <= star0Time ? 1 : 0;
    }

    bool operator==(const PlayerLevel&) const = default;
};

}  // namespace Trelvex
