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
#include "game/rewind/SlidingVector.h"

namespace Trelvex {

class RewindRecordPools;

// Records the state of its object once per frame (times are ride milliseconds) and puts the
// object back into the state recorded nearest to a time. Every save keeps its time, but a state
// that equals the one saved before it is not kept again: a still or frozen object, most of a
// level, holds one state however long it stands. States come from pools shared by every
// rewinder of a game, one pool per state kind, so recording at frame rate allocates nothing once
// the pools are warm.
class Rewinder : public engine::Component {
public:
    // One save as a reader sees it: its time and the state saved then (null for a rewinder that
    // records nothing). The state belongs to the rewinder and stays valid until its records
    // change.
    struct Record final {
        int TimeInMillisec = -1;
        const RewindState* State = nullptr;
    };
    using RecordPool = GenericObjectPool<RewindState>;

    ~Rewinder() override;

    // Records older than this, relative to the newest save, are dropped.
    float MaxRecordAgeInSec = 10.0f;

    // Prepares for recording with the game's shared pools (once; later calls do nothing).
    virtual void Init(RewindRecordPools& pools);
    // Saves are the present: a save earlier than the last one first drops the records after
    // it, which belong to a stretch of the ride that was left (a restart at a checkpoint).
    void Save(int timeInMillisec);
    void Restore(int timeInMillisec);
    virtual void ResetRecords();

    // Empty while not initialized, and the first and last also when there are no records.
    std::optional<Record> GetRecord(int timeInMillisec) const;
    std::optional<Record> GetFirstRecord() const;
    std::optional<Record> GetLastRecord() const;
    // Every save of the window in time order.
    std::optional<std::vector<Record>> GetAllRecords() const;
    // A record exactly at the time stays.
    void RemoveAllRecordsBefore(int timeInMillisec);
    void RemoveAllRecordsAfter(int timeInMillisec);
    // How many different states the window holds.
    std::size_t StoredStateCount() const { return runs_.size(); }

    bool IsInitialized() const { return initialized; }
    std::string ToString() const;

protected:
    Rewinder() = default;
    virtual std::type_index getStateType() const;
    // Returns the current state, refilling `existingState` when it fits. The base records
    // nothing.
    virtual std::unique_ptr<RewindState> getState(std::unique_ptr<RewindState> existingState);
    virtual void setState(const RewindState* state);
    // True when the object cannot have changed since the last getState, which spares reading it
    // again; the base always reads.
    virtual bool unchangedSinceLastState() const { return false; }

    bool initialized = false;

private:
    // Saves in a row with equal states share one state, kept with the number of the first.
    struct Run final {
        long long firstSave = 0;
        std::unique_ptr<RewindState> state;
    };

    RecordPool& pool();
    std::unique_ptr<RewindState> takeState();
    void returnState(std::unique_ptr<RewindState> state);
    void dropFirstSave();
    void dropAllRuns();
    const Run& runOf(std::size_t saveIndex) const;
    Record recordAt(std::size_t saveIndex) const;

    SlidingVector<int> times_;  // the time of every save of the window, oldest first
    SlidingVector<Run> runs_;
    long long nextSave_ = 0;  // the number of the next save
    // The newest state kept is the one the last getState read (false once records were taken
    // off the end, as a rewind does).
    bool lastStateIsNewest_ = false;
    std::unique_ptr<RewindState> spare_;  // refilled by the next save when it kept the last
    RewindRecordPools* pools_ = nullptr;
    RecordPool* pool_ = nullptr;
    std::optional<std::type_index> _stateType;
};

// The pools of states, one per state kind, shared by all rewinders of a game (the controller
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
