#pragma once
#include <string>
#include <string_view>

namespace Trelvex {

// The coins of an event rank: the three top prizes of the type for ranks 1, 2 to 5 and 6 to
// 10, a share falling to 50 coins from rank 11 on, nothing for rank 0 or a prize kind other
// than "default".
int calcEventReward(std::string_view eventType, std::string_view prizeType, int rank);

// The alert text after a paid prize ("EventWinDailyDialog" or "EventWinWeeklyDialog").
std::string eventWinDialogKey(std::string_view eventType);

// Events with two minutes or less left are about to close: too late to start a ride.
inline constexpr double kEventListedSecondsLeft = 120.0;

}  // namespace Trelvex
