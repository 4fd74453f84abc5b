/*
 * Keeps a sliding window of saves as two lists: one time per save, and runs of equal states that
 * may each cover many saves. Save numbers tie them together: the newest save is nextSave_ - 1 and
 * the oldest is nextSave_ minus the number of times, so dropping old saves needs no renumbering.
 * Init must come first, as the pools arrive there; until then saving and removing do nothing and
 * lookups come back empty. States that leave the window go back to the pool of their kind.
 */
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

// The kind is asked for once and then kept, so it must not change later. The pointer can be kept
// because an unordered_map does not move its elements when it grows.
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
    times_.reserve(256);
}

std::unique_ptr<RewindState> Rewinder::takeState() {
    if (spare_) {
        return std::move(spare_);
    }
    RecordPool& states = pool();
    // An empty pool gives null here, since GetObject would make a plain RewindState that getState
    // could not refill as its own kind.
    return states.freeCount() > 0 ? states.GetObject() : nullptr;
}

void Rewinder::returnState(std::unique_ptr<RewindState> state) {
    pool().ReturnObject(std::move(state));
}

namespace {
bool sameState(const RewindState* a, const RewindState* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->Equals(*b);
}
}  // namespace

void Rewinder::Save(int timeInMillisec) {
    if (!initialized) {
        return;
    }
    if (!times_.empty() && timeInMillisec < times_.back()) {
        RemoveAllRecordsAfter(timeInMillisec);
    }
    // The flag guards the shortcut: after records are cut from the end, the last state read is no
    // longer the newest kept, so being unchanged since then says nothing about the one that is.
    if (runs_.empty() || !lastStateIsNewest_ || !unchangedSinceLastState()) {
        std::unique_ptr<RewindState> state = getState(takeState());
        if (!runs_.empty() && sameState(runs_.back().state.get(), state.get())) {
            spare_ = std::move(state);
        } else {
            runs_.push_back({nextSave_, std::move(state)});
        }
        lastStateIsNewest_ = true;
    }
    times_.push_back(timeInMillisec);
    ++nextSave_;

    const int maxAge = Utils::RoundToInt(MaxRecordAgeInSec * 1000.0f);
    // With the default 10 s, a save at 25000 drops times below 15000 and keeps 15000 itself.
    const long long oldest = static_cast<long long>(timeInMillisec) - maxAge;
    while (!times_.empty() && times_.front() < oldest) {
        dropFirstSave();
    }
}

void Rewinder::dropFirstSave() {
    times_.pop_front();
    if (times_.empty()) {
        dropAllRuns();
        return;
    }
    const long long first = nextSave_ - static_cast<long long>(times_.size());
    // The first run goes once the second covers the oldest save left: with nextSave_ 10 and two
    // times left, that is save 8, so a second run starting at 8 frees the first. One check is
    // enough, as no two runs start at the same save.
    if (runs_.size() > 1 && runs_[1].firstSave <= first) {
        returnState(std::move(runs_.front().state));
        runs_.pop_front();
    }
}

// Leaves times_ alone, so the caller must have emptied it or clear it next, or runOf would find no
// run.
void Rewinder::dropAllRuns() {
    // From the last to the first, as the pool hands them out again.
    lastStateIsNewest_ = false;
    while (!runs_.empty()) {
        returnState(std::move(runs_.back().state));
        runs_.pop_back();
    }
}

void Rewinder::RemoveAllRecordsBefore(int timeInMillisec) {
    if (!initialized) {
        return;
    }
    while (!times_.empty() && times_.front() < timeInMillisec) {
        dropFirstSave();
    }
}

void Rewinder::RemoveAllRecordsAfter(int timeInMillisec) {
    if (!initialized) {
        return;
    }
    while (!times_.empty() && times_.back() > timeInMillisec) {
        times_.pop_back();
        // The number will be handed out again, so a run starting at or past it must go before a
        // new save takes it.
        --nextSave_;
        lastStateIsNewest_ = false;
        while (!runs_.empty() && runs_.back().firstSave >= nextSave_) {
            returnState(std::move(runs_.back().state));
            runs_.pop_back();
        }
    }
}

void Rewinder::ResetRecords() {
    if (!initialized) {
        return;
    }
    dropAllRuns();
    times_.clear();
}

const Rewinder::Run& Rewinder::runOf(std::size_t saveIndex) const {
    // With nextSave_ 10 and four times, index 1 is save 7; given runs starting at 4 and 8, the one
    // from 4 holds its state.
    const long long save =
        nextSave_ - static_cast<long long>(times_.size()) + static_cast<long long>(saveIndex);
    // The last run that starts at or before the save.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), save,
                                        [](long long s, const Run& r) { return s < r.firstSave; });
    return *std::prev(after);
}

Rewinder::Record Rewinder::recordAt(std::size_t saveIndex) const {
    return {times_[saveIndex], runOf(saveIndex).state.get()};
}

std::optional<Rewinder::Record> Rewinder::GetRecord(int timeInMillisec) const {
    if (!initialized || times_.empty()) {
        return std::nullopt;
    }
    // The nearest save; on a tie the earlier one, and of saves at the same time the first.
    auto at = std::lower_bound(times_.begin(), times_.end(), timeInMillisec);
    // Times 100, 100, 200 asked for 150: the search lands on 200, the tie picks 100, and the
    // second search goes back to the first 100.
    if (at == times_.end() ||
        (at != times_.begin() && static_cast<long long>(timeInMillisec) - *std::prev(at) <=
                                     static_cast<long long>(*at) - timeInMillisec)) {
        const int earlier = *std::prev(at);
        at = std::lower_bound(times_.begin(), times_.end(), earlier);
    }
    const long long distance = std::llabs(static_cast<long long>(*at) - timeInMillisec);
    if (distance >= kNoMatchDistance) {
        return std::nullopt;
    }
    return recordAt(static_cast<std::size_t>(at - times_.begin()));
}

std::optional<Rewinder::Record> Rewinder::GetFirstRecord() const {
    if (!initialized || times_.empty()) {
        return std::nullopt;
    }
    return recordAt(0);
}

std::optional<Rewinder::Record> Rewinder::GetLastRecord() const {
    if (!initialized || times_.empty()) {
        return std::nullopt;
    }
    // The last run always covers the last save, so no search is needed.
    return Record{times_.back(), runs_.back().state.get()};
}

std::optional<std::vector<Rewinder::Record>> Rewinder::GetAllRecords() const {
    if (!initialized) {
        return std::nullopt;
    }
    std::vector<Record> all;
    all.reserve(times_.size());
    for (std::size_t i = 0; i < times_.size(); ++i) {
        all.push_back(recordAt(i));
    }
    return all;
}

void Rewinder::Restore(int timeInMillisec) {
    if (const std::optional<Record> record = GetRecord(timeInMillisec)) {
        setState(record->State);
    }
}

std::string Rewinder::ToString() const {
    std::string text = "Rewinder (" + gameObject().name() + "):\n";
    if (const auto all = GetAllRecords()) {
        for (const Record& record : *all) {
            text += " Record (time: " + std::to_string(record.TimeInMillisec) + "):\n";
            if (record.State != nullptr) {
                text += record.State->ToString();
            }
        }
    }
    return text;
}

}  // namespace Trelvex
