#pragma once
#include "game/data/DataDialogs.h"

namespace Trelvex {

class Main;

// The save code's dialogs go to the controller's queue.
class MainDataDialogs final : public IDataDialogs {
public:
    explicit MainDataDialogs(Main& main) : main_(main) {}

    void ScheduleFatalErrorDialog(const std::string& errorMsg) override;
    void ScheduleAlertDialog(const std::string& textKey, const std::vector<std::string>& args,
                             const std::string& buttonKey) override;

private:
    Main& main_;
};

}  // namespace Trelvex
