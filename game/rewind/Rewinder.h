#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/rewind/GenericObjectPool.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

class RewindRecordPools;

// Records the state of its object once per frame (times are ride milliseconds) and puts the
// object back into the state recorded nearest to a time. Records and their states come from
// pools shared by every rewinder of a game, one pool per state kind, so recording at frame
// rate allocates nothing once the pools are warm.
class Rewinder : public engine::Component {
public:
    class Record final {
    public:
        int TimeInMillisec = -1;  // -1 while the record sits in a pool
        std::unique_ptr<RewindState> State;
    };
    using RecordPool = GenericObjectPool<Record>;

    ~Rewinder() override;

    // Records older than this, relative to the newest save, are dropped.
    float MaxRecordAgeInSec = 10.0f;

    // Prepares for recording with the game's shared pools (once; later calls do nothing).
    virtual void Init(RewindRecordPools& pools);
    void Save(int timeInMillisec);
    void Restore(int timeInMillisec);
    virtual void ResetRecords();

    // Null while not initialized, and the first and last also when there are no records.
    const Record* GetRecord(int timeInMillisec) const;
    const Record* GetFirstRecord() const;
    const Record* GetLastRecord() const;
    using Records = std::vector<std::unique_ptr<Record>>;
    const Records* GetAllRecords() const;
    // A record exactly at the time stays.
    void RemoveAllRecordsBefore(int timeInMillisec);
    void RemoveAllRecordsAfter(int timeInMillisec);

    bool IsInitialized() const { return initialized; }
    std::string ToString() const;

protected:
    Rewinder() = default;
    virtual std::type_index getStateType() const;
    // Returns the current state, refilling `existingState` when it fits. The base records
    // nothing.
    virtual std::unique_ptr<RewindState> getState(std::unique_ptr<RewindState> existingState);
    virtual void setState(const RewindState* state);

    // Read it through live(): dropped records may still hold its first slots.
    mutable std::optional<Records> records;
    Records& live() const;
    bool initialized = false;

private:
    RecordPool& pool();
    void dropOldest(int timeInMillisec);
    // The oldest records leave one or two every frame of a ride; their emptied slots stay at
    // the front of `records` and are closed up together (when they are half of it, or before
    // anything reads the list), so recording neither shifts the window every frame nor
    // allocates.
    mutable std::size_t dropped_ = 0;
    void returnToPool(std::unique_ptr<Record> record, bool mark);
    template <class Drop>
    void removeWhere(Drop drop);

    RewindRecordPools* pools_ = nullptr;
    RecordPool* pool_ = nullptr;
    std::optional<std::type_index> _stateType;
};

// The pools of records, one per state kind, shared by all rewinders of a game (the controller
// owns it and hands it to every rewinder it initialises).
class RewindRecordPools final {
public:
    static constexpr std::size_t kPoolCapacity = 1000;

    RewindRecordPools() { _recordPools.reserve(10); }
    Rewinder::RecordPool& poolFor(std::type_index stateType);
    std::size_t poolCount() const { return _recordPools.size(); }

private:
    std::unordered_map<std::type_index, Rewinder::RecordPool> _recordPools;
};

}  // namespace Trelvex
