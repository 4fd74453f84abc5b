#pragma once
#include <string>

#include "game/server/Request.h"

namespace Trelvex::Server {

// How a call ended, as the game's flows tell them apart.
enum class ReplyOutcome {
    // The service answered with the record the call expects.
    Success,
    // The service answered with one of its error codes (in Response::Error).
    Refused,
    // No usable answer: no connection, a time-out, a cut or unreadable reply, an error status,
    // or a body whose members have the wrong types.
    Failed,
};

inline ReplyOutcome outcomeOf(const Request& request, const Response& response) {
    if (request.State != RequestState::SUCCESS) {
        return ReplyOutcome::Failed;
    }
    if (response.isSuccess()) {
        return ReplyOutcome::Success;
    }
    return response.Error ? ReplyOutcome::Refused : ReplyOutcome::Failed;
}

// The service's code, or the transport's message, for logs and messages.
inline std::string errorText(const Response& response) {
    return response.Error.value_or(response.ErrorMessage.value_or("no data in the reply"));
}

}  // namespace Trelvex::Server
