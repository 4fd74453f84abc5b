#pragma once
#include <string>
#include <vector>

namespace Trelvex {

// How the save, load, upgrade and transfer code asks for a dialog. The game controller
// implements it on its dialog queue; texts are localisation keys (with the error text after
// the key where the message carries one).
class IDataDialogs {
public:
    virtual ~IDataDialogs() = default;
    // The fatal error dialog ("fatal-error"); its button quits the game.
    virtual void ScheduleFatalErrorDialog(const std::string& errorMsg) = 0;
    // An alert whose text is the localised `textKey` formatted with `formatArgs` ({0}, {1}…),
    // with one button captioned by the localised `buttonKey`.
    virtual void ScheduleAlertDialog(const std::string& textKey,
                                     const std::vector<std::string>& formatArgs,
                                     const std::string& buttonKey) = 0;
};

}  // namespace Trelvex
