/*
 * Ties each endpoint constant to the response class that reads its reply, so a call site picks
 * both by naming one type. The classes add no state of their own: the form and the response come
 * from the EndpointRequest base, while sending, completion and the callback are the work of
 * Request. Server::create builds them with make_shared, attaches the transport and the clock, and
 * only then is Send called. A new endpoint needs its constant, its response class and a Server
 * method besides the class here.
 */
#pragma once
// One request class per endpoint; the form of each is its entry in the endpoint table.
#include <string_view>

#include "game/server/FormRequest.h"
#include "game/server/Responses.h"

namespace Trelvex::Server {

// The inherited constructors let Server::create pass the id, base address, key and version
// straight through; without the using line the class would have no constructor that takes them.
// The same goes for the classes below.
class RequestPing final : public EndpointRequest<Endpoint::Ping, PingResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestVersions final : public EndpointRequest<Endpoint::Versions, VersionsResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// Server packs two texts for this call, the name and then the force flag spelled "true" or
// "false".
class RequestDriverNew final : public EndpointRequest<Endpoint::DriverNew, DriverNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverChangeName final
    : public EndpointRequest<Endpoint::DriverChangeName, DriverChangeNameResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverFind final : public EndpointRequest<Endpoint::DriverFind, DriverFindResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverFriendAdd final
    : public EndpointRequest<Endpoint::DriverFriendAdd, DriverFriendAddResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverFriendRemove final
    : public EndpointRequest<Endpoint::DriverFriendRemove, DriverFriendRemoveResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverFriends final
    : public EndpointRequest<Endpoint::DriverFriends, DriverFriendsResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverGroups final
    : public EndpointRequest<Endpoint::DriverGroups, DriverGroupsResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// Server sends five values here, and the level, the limit and the type may each be empty while
// keeping their places.
class RequestDriverFriendsHighscores final
    : public EndpointRequest<Endpoint::DriverFriendsHighscores, DriverFriendsHighscoresResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestCompetitionHighscores final
    : public EndpointRequest<Endpoint::CompetitionHighscores, CompetitionHighscoresResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestDriverHighscore final
    : public EndpointRequest<Endpoint::DriverHighscore, DriverHighscoreResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupHighscores final
    : public EndpointRequest<Endpoint::GroupHighscores, GroupHighscoresResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGlobalHighscores final
    : public EndpointRequest<Endpoint::GlobalHighscores, GlobalHighscoresResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// Takes the longest pack, twelve values matched by position, so a change to its form must go
// together with Server::DriverHighscoreNew.
class RequestDriverHighscoreNew final
    : public EndpointRequest<Endpoint::DriverHighscoreNew, DriverHighscoreNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupNew final : public EndpointRequest<Endpoint::GroupNew, GroupNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupJoin final : public EndpointRequest<Endpoint::GroupJoin, GroupJoinResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupLeave final : public EndpointRequest<Endpoint::GroupLeave, GroupLeaveResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupAddDriver final
    : public EndpointRequest<Endpoint::GroupAddDriver, GroupAddDriverResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestGroupRemoveDriver final
    : public EndpointRequest<Endpoint::GroupRemoveDriver, GroupRemoveDriverResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestNewsletterNew final
    : public EndpointRequest<Endpoint::NewsletterNew, NewsletterNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestSupportRequestNew final
    : public EndpointRequest<Endpoint::SupportRequestNew, SupportRequestNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// Shares its name with a member function of the Server class, so code inside that class has to
// qualify the name to reach this type.
class SupportRequestFixGet final
    : public EndpointRequest<Endpoint::SupportRequestFixGet, SupportRequestFixGetResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestEventHighscoreNew final
    : public EndpointRequest<Endpoint::EventHighscoreNew, EventHighscoreNewResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestEventHighscore final
    : public EndpointRequest<Endpoint::EventHighscore, EventHighscoreResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// EventsResponse has no default constructor, so creating the reply for this request takes a clock;
// Request::clock() supplies the attached one, or the system clock when none was attached.
class RequestEvents final : public EndpointRequest<Endpoint::Events, EventsResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestEventTop final : public EndpointRequest<Endpoint::EventTop, EventTopResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
// A refusal with the code below still leaves the request in state SUCCESS, because the transport
// worked. Callers tell it apart by comparing Response::Error with the constant, not by
// Request::isSuccess().
class RequestEventRank final : public EndpointRequest<Endpoint::EventRank, EventRankResponse> {
public:
    using EndpointRequest::EndpointRequest;
    // The service's answer for a driver without a ride in the event.
    static constexpr std::string_view ERROR_NO_RANK = "noRank";
};
// Sent with an empty pack, as are the ping, versions and events requests.
class RequestEventWinnersUnconfirmed final
    : public EndpointRequest<Endpoint::EventWinnersUnconfirmed, EventWinnersUnconfirmedResponse> {
public:
    using EndpointRequest::EndpointRequest;
};
class RequestEventWinnerConfirm final
    : public EndpointRequest<Endpoint::EventWinnerConfirm, EventWinnerConfirmResponse> {
public:
    using EndpointRequest::EndpointRequest;
};

}  // namespace Trelvex::Server
