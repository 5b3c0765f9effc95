#pragma once

namespace brindle {

// The body's height as the page reports it: within 80..50,000, and changed only by a
// report that differs by a pixel or more, so that rounding does not rebuild the view.
class MailBodyHeight {
public:
    static constexpr double kStart = 180;
    static constexpr double kMin = 80;
    static constexpr double kMax = 50'000;

    // True when the height changed.
    bool apply(double reported);
    void reset() { m_value = kStart; }
    double value() const { return m_value; }
    int pixels() const;

private:
    double m_value = kStart;
};

} // namespace brindle
