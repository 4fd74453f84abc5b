#pragma once
#include <cstdint>
#include <string_view>

namespace Trelvex::Server {

// Recorded on the request only; every call goes out as a POST.
enum class RequestType : int32_t { GET = 0, POST = 1 };

enum class RequestState : int32_t { NEW = 0, LOADING = 1, ERROR = 2, SUCCESS = 3 };

enum class RequestError : int32_t { NONE = 0, REQUEST_FAILED = 1, INVALID_PARAMETERS = 2 };

// The member's own name, as it travels in Response::Error.
constexpr std::string_view toString(RequestError error) {
    switch (error) {
        case RequestError::NONE:
            return "NONE";
        case RequestError::REQUEST_FAILED:
            return "REQUEST_FAILED";
        case RequestError::INVALID_PARAMETERS:
            return "INVALID_PARAMETERS";
    }
    return "NONE";
}

}  // namespace Trelvex::Server
