#pragma once
#include <cstdint>
#include <string>

namespace Trelvex {

// An online event the player took part in.
class PlayerEvent final {
public:
    static constexpr float NO_TIME = 9999.0f;

    std::string uid;
    std::string t;    // "daily" or "weekly"
    std::string lid;  // level id the event is ridden on
    bool e = false;
    bool prr = false;
    std::string p;
    int32_t r = -1;
    float pbt = NO_TIME;
    // The best ride has not reached the service yet (an upload failed or is under way).
    bool pu = false;

    const std::string& UniqueId() const { return uid; }
    const std::string& Type() const { return t; }
    const std::string& LevelId() const { return lid; }
    bool Expired() const { return e; }
    void Expired(bool value) { e = value; }
    bool PlayerReceivedReward() const { return prr; }
    void PlayerReceivedReward(bool value) { prr = value; }
    const std::string& Prize() const { return p; }
    void Prize(std::string value) { p = std::move(value); }
    int32_t Rank() const { return r; }
    void Rank(int32_t value) { r = value; }
    float PlayerBestTime() const { return pbt; }
    void PlayerBestTime(float value) { pbt = value; }

    // Compares every field, with exact equality for the time.
    bool operator==(const PlayerEvent&) const = default;
};

}  // namespace Trelvex
