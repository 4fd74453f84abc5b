#pragma once
#include <stdexcept>
#include <string>

namespace Trelvex::Service {

// The codes a reply's "error" member can carry. The first six are the ones the game tells
// apart; the rest are ours and reach the player only as text in parentheses.
namespace ErrorCode {
inline constexpr const char* NoRank = "noRank";
inline constexpr const char* IsGlobalHighscore = "isGlobalHighscore";
inline constexpr const char* NoBetterHighscores = "noBetterHighscores";
inline constexpr const char* EventNotActive = "eventNotActive";
inline constexpr const char* DrivernameAlreadyTaken = "drivernameAlreadyTaken";
inline constexpr const char* InvalidSupportRequestId = "invalidSupportRequestId";

inline constexpr const char* InvalidApiKey = "invalidApiKey";
inline constexpr const char* InvalidVersion = "invalidVersion";
inline constexpr const char* MalformedRequest = "malformedRequest";
inline constexpr const char* UnknownField = "unknownField";
inline constexpr const char* MissingField = "missingField";
inline constexpr const char* InvalidField = "invalidField";
inline constexpr const char* InvalidDrivername = "invalidDrivername";
inline constexpr const char* UnknownDriver = "unknownDriver";
inline constexpr const char* InvalidSteps = "invalidSteps";
inline constexpr const char* NoHighscore = "noHighscore";
inline constexpr const char* UnknownEvent = "unknownEvent";
inline constexpr const char* EventNotFinished = "eventNotFinished";
inline constexpr const char* NotAWinner = "notAWinner";
inline constexpr const char* AlreadyConfirmed = "alreadyConfirmed";
inline constexpr const char* InvalidEmail = "invalidEmail";
inline constexpr const char* GroupnameAlreadyTaken = "groupnameAlreadyTaken";
inline constexpr const char* UnknownGroup = "unknownGroup";
inline constexpr const char* WrongPassword = "wrongPassword";
inline constexpr const char* NotAMember = "notAMember";
inline constexpr const char* BodyTooLarge = "bodyTooLarge";
inline constexpr const char* TooManyRequests = "tooManyRequests";
inline constexpr const char* NotFound = "notFound";
inline constexpr const char* InternalError = "internalError";
inline constexpr const char* ServiceUnavailable = "serviceUnavailable";
}  // namespace ErrorCode

// A refusal with its code, its text for humans and the HTTP status it travels with. The game
// reads error codes only from 2xx replies, so every refusal it should see is sent with 200.
struct ApiError {
    std::string code;
    std::string message;
    int status = 200;
};

// Thrown by handlers; turned into the error envelope at the edge.
class ApiException final : public std::runtime_error {
public:
    explicit ApiException(ApiError error)
        : std::runtime_error(error.code + ": " + error.message), error_(std::move(error)) {}
    const ApiError& error() const { return error_; }

private:
    ApiError error_;
};

[[noreturn]] inline void refuse(const char* code, std::string message, int status = 200) {
    throw ApiException(ApiError{code, std::move(message), status});
}

}  // namespace Trelvex::Service
