#pragma once

#include <chrono>

namespace mail {

// A point in time by which an operation must be done; "never" waits forever.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    static Deadline after(std::chrono::milliseconds span) {
        return Deadline(span.count() < 0 ? Clock::time_point::max() : Clock::now() + span);
    }

    bool isNever() const { return m_at == Clock::time_point::max(); }
    bool expired() const { return !isNever() && Clock::now() >= m_at; }
    // Milliseconds left, at least 0; -1 for never (QCoro's "no time-out").
    std::chrono::milliseconds remaining() const {
        if (isNever())
            return std::chrono::milliseconds(-1);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_at - Clock::now());
        return left.count() < 0 ? std::chrono::milliseconds(0) : left;
    }

private:
    explicit Deadline(Clock::time_point at)
        : m_at(at) {}
    Clock::time_point m_at;
};

} // namespace mail
