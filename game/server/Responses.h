/*
 * Gives each endpoint's reply its own response type, nearly all of them plain instances of one
 * template. Response::handleResponse rules out a service error first and then calls
 * doHandleResponse, which reads the body into a new record, lets afterRead adjust it and publishes
 * it in Data. Only the events reply uses that hook, because its records need a clock.
 */
#pragma once
#include <memory>

#include "engine/platform/Clock.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Response.h"

namespace Trelvex::Server {

// A reply whose whole body is the record; a body that does not read as the record leaves the
// response without data.
template <class Record>
class DataResponse : public Response {
public:
    // The unchecked cast relies on Data holding a Record or nothing, so code that sets the public
    // Data member must keep to that type. It gives null after a refusal or an unreadable body;
    // dataAs is the checked alternative.
    Record* data() const { return static_cast<Record*>(Data.get()); }

protected:
    bool doHandleResponse(const engine::HttpRequest&,
                          const engine::HttpResponse& response) override {
        auto record = std::make_shared<Record>();
        // Data before the :: names the namespace, since that lookup ignores the data member of the
        // same name. The parsed document belongs to this response and so outlives the read.
        record->read(Data::JsonFields(bodyJson(response)));
        afterRead(*record);
        // Stored last on purpose: if read or afterRead throws, Data is left untouched,
        // handleResponse logs the reason and returns false, and no half-filled record can be seen.
        Data = std::move(record);
        return true;
    }
    // Runs on the filled record before it is published, so an override may change it freely; an
    // exception from it discards the record.
    virtual void afterRead(Record&) {}
};

// These are distinct classes rather than aliases, so each can be named as an endpoint's response
// type and can gain an override later without touching the others.
class PingResponse final : public DataResponse<PingData> {};
class VersionsResponse final : public DataResponse<VersionsData> {};
class SupportRequestNewResponse final : public DataResponse<SupportRequestNewData> {};
class SupportRequestFixGetResponse final : public DataResponse<SupportRequestFixGetData> {};
class DriverNewResponse final : public DataResponse<DriverNewData> {};
class DriverChangeNameResponse final : public DataResponse<DriverChangeNameData> {};
class DriverFindResponse final : public DataResponse<DriverFindData> {};
class DriverFriendAddResponse final : public DataResponse<DriverFriendAddData> {};
class DriverFriendRemoveResponse final : public DataResponse<DriverFriendRemoveData> {};
class DriverFriendsResponse final : public DataResponse<DriverFriendsData> {};
class DriverGroupsResponse final : public DataResponse<DriverGroupsData> {};
class DriverFriendsHighscoresResponse final : public DataResponse<DriverFriendsHighscoresData> {};
class CompetitionHighscoresResponse final : public DataResponse<CompetitionHighscoresData> {};
class DriverHighscoreResponse final : public DataResponse<DriverHighscoreData> {};
class GroupHighscoresResponse final : public DataResponse<GroupHighscoresData> {};
class GlobalHighscoresResponse final : public DataResponse<GlobalHighscoresData> {};
class DriverHighscoreNewResponse final : public DataResponse<DriverHighscoreNewData> {};
class GroupNewResponse final : public DataResponse<GroupNewData> {};
class GroupJoinResponse final : public DataResponse<GroupJoinData> {};
class GroupLeaveResponse final : public DataResponse<GroupLeaveData> {};
class GroupAddDriverResponse final : public DataResponse<GroupAddDriverData> {};
class GroupRemoveDriverResponse final : public DataResponse<GroupRemoveDriverData> {};
class NewsletterNewResponse final : public DataResponse<NewsletterNewData> {};
class EventHighscoreNewResponse final : public DataResponse<EventHighscoreNewData> {};
class EventHighscoreResponse final : public DataResponse<EventHighscoreData> {};
class EventTopResponse final : public DataResponse<EventTopData> {};
class EventRankResponse final : public DataResponse<EventRankData> {};
class EventWinnersUnconfirmedResponse final : public DataResponse<EventWinnersUnconfirmedData> {};
class EventWinnerConfirmResponse final : public DataResponse<EventWinnerConfirmData> {};

// Every event's end time counts from the moment its reply was read.
class EventsResponse final : public DataResponse<EventsData> {
public:
    // Without a default constructor, this response cannot be made by code that creates the other
    // types with no arguments.
    explicit EventsResponse(const engine::Clock& clock) : clock_(clock) {}

protected:
    void afterRead(EventsData& data) override {
        // The loop works on references, so the prepared values stay in the record; an empty list
        // is left as it is.
        for (Data::EventData& event : data.events) {
            event.PrepareAfterDownload(clock_);
        }
    }

private:
    // Held by reference, so the clock must live at least until the reply has been read.
    const engine::Clock& clock_;
};

}  // namespace Trelvex::Server
