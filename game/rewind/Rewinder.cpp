#include "game/rewind/Rewinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/scene/GameObject.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {
// A record further away than this is no match at all.
constexpr long long kNoMatchDistance = 999999;
}  // namespace

Rewinder::RecordPool& RewindRecordPools::poolFor(std::type_index stateType) {
    auto it = _recordPools.find(stateType);
    if (it == _recordPools.end()) {
        it = _recordPools.emplace(stateType, Rewinder::RecordPool(kPoolCapacity)).first;
    }
    return it->second;
}

Rewinder::~Rewinder() = default;

std::type_index Rewinder::getStateType() const {
    return typeid(RewindState);
}

std::unique_ptr<RewindState> Rewinder::getState(std::unique_ptr<RewindState>) {
    return nullptr;
}

void Rewinder::setState(const RewindState*) {}

Rewinder::RecordPool& Rewinder::pool() {
    if (pool_ == nullptr) {
        if (!_stateType) {
            _stateType = getStateType();
        }
        pool_ = &pools_->poolFor(*_stateType);
    }
    return *pool_;
}

void Rewinder::Init(RewindRecordPools& pools) {
    if (initialized) {
        return;
    }
    initialized = true;
    pools_ = &pools;
    pool_ = nullptr;
    if (records) {
        // Records left from before go back as they are (their times unmarked).
        RecordPool& target = pool();
        target.Clear(live(), [](Record&) {});
    } else {
        records.emplace();
        records->reserve(256);
    }
}

void Rewinder::returnToPool(std::unique_ptr<Record> record, bool mark) {
    pool().ReturnObject(std::move(record), [mark](Record& r) {
        if (mark) {
            r.TimeInMillisec = -1;
        }
    });
}

void Rewinder::Save(int timeInMillisec) {
    if (!initialized) {
        return;
    }
    std::unique_ptr<Record> record = pool().GetObject();
    record->TimeInMillisec = timeInMillisec;
    record->State = getState(std::move(record->State));
    records->push_back(std::move(record));

    const int maxAge = Utils::RoundToInt(MaxRecordAgeInSec * 1000.0f);
    const long long oldest = static_cast<long long>(timeInMillisec) - maxAge;
    if ((*records)[dropped_]->TimeInMillisec < oldest) {
        dropOldest(static_cast<int>(oldest));
    }
}

Rewinder::Records& Rewinder::live() const {
    if (dropped_ > 0) {
        records->erase(records->begin(), records->begin() + static_cast<std::ptrdiff_t>(dropped_));
        dropped_ = 0;
    }
    return *records;
}

void Rewinder::dropOldest(int timeInMillisec) {
    // Saves come in time order, so the records to drop are the first few live ones.
    std::size_t end = dropped_;
    while (end < records->size() && (*records)[end]->TimeInMillisec < timeInMillisec) {
        ++end;
    }
    for (std::size_t i = end; i-- > dropped_;) {
        returnToPool(std::move((*records)[i]), true);
    }
    dropped_ = end;
    if (dropped_ * 2 >= records->size()) {
        live();
    }
}

template <class Drop>
void Rewinder::removeWhere(Drop drop) {
    if (!initialized) {
        return;
    }
    // From the last record to the first, as the pool expects them back.
    bool removed = false;
    Records& list = live();
    for (std::size_t i = list.size(); i-- > 0;) {
        std::unique_ptr<Record>& slot = list[i];
        if (drop(slot->TimeInMillisec)) {
            returnToPool(std::move(slot), true);
            removed = true;
        }
    }
    if (removed) {
        std::erase_if(list, [](const std::unique_ptr<Record>& r) { return r == nullptr; });
    }
}

void Rewinder::RemoveAllRecordsBefore(int timeInMillisec) {
    removeWhere([timeInMillisec](int t) { return t < timeInMillisec; });
}

void Rewinder::RemoveAllRecordsAfter(int timeInMillisec) {
    removeWhere([timeInMillisec](int t) { return t > timeInMillisec; });
}

void Rewinder::ResetRecords() {
    if (!initialized) {
        return;
    }
    pool().Clear(live(), [](Record& r) { r.TimeInMillisec = -1; });
}

const Rewinder::Record* Rewinder::GetRecord(int timeInMillisec) const {
    if (!initialized) {
        return nullptr;
    }
    const Record* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const auto& record : live()) {
        const long long distance =
            std::llabs(static_cast<long long>(record->TimeInMillisec) - timeInMillisec);
        // Strictly nearer only: on a tie the earlier record stays.
        if (distance < kNoMatchDistance && distance < best) {
            best = distance;
            nearest = record.get();
        }
    }
    return nearest;
}

const Rewinder::Record* Rewinder::GetFirstRecord() const {
    return initialized && !live().empty() ? live().front().get() : nullptr;
}

const Rewinder::Record* Rewinder::GetLastRecord() const {
    return initialized && !live().empty() ? live().back().get() : nullptr;
}

const Rewinder::Records* Rewinder::GetAllRecords() const {
    return initialized ? &live() : nullptr;
}

void Rewinder::Restore(int timeInMillisec) {
    if (!initialized || live().empty()) {
        return;
    }
    if (const Record* record = GetRecord(timeInMillisec)) {
        setState(record->State.get());
    }
}

std::string Rewinder::ToString() const {
    std::string text = "Rewinder (" + gameObject().name() + "):\n";
    if (records) {
        for (const auto& record : live()) {
            text += " Record (time: " + std::to_string(record->TimeInMillisec) + "):\n";
            if (record->State != nullptr) {
                text += record->State->ToString();
            }
        }
    }
    return text;
}

}  // namespace Trelvex
