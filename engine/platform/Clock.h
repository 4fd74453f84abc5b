/*
 * Puts the time behind an interface, so code can run on the system's clock or on one that moves
 * only when told. A date is a plain value compared field by field.
 */
#pragma once
#include <cstdint>

namespace engine {

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const LocalDate&) const = default;
};

// Wall clock and local date; tests inject a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t unixMillis() const = 0;
    virtual LocalDate localDate() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t unixMillis() const override;
    LocalDate localDate() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(int64_t unixMillis = 0, LocalDate date = {})
        : millis_(unixMillis), date_(date) {}
    int64_t unixMillis() const override { return millis_; }
    LocalDate localDate() const override { return date_; }
    // Changes the milliseconds only. The date is held apart, so a test that crosses midnight must
    // also call setDate.
    void set(int64_t unixMillis) { millis_ = unixMillis; }
    void setDate(LocalDate date) { date_ = date; }
    void advance(int64_t millis) { millis_ += millis; }

private:
    int64_t millis_;
    LocalDate date_;
};

}  // namespace engine
