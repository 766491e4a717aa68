// What the emulated PC takes from the world it runs in: somewhere for DOS
// console text to go, and the time of day. Every call has a default that
// does nothing (text dropped, midnight), as a screen's do.
#pragma once

#include "display/pc.hpp"

#include <string>
#include <string_view>

namespace emulator {

class Host
{
  public:
    virtual ~Host() = default;

    // DOS standard output. Failures go unnoticed, as they do on DOS.
    virtual void WriteConsole(std::string_view text) { (void)text; }

    // The DOS clock.
    virtual pc::TimeOfDay TimeOfDay() { return {}; }
};

// A clock that stands still and a console kept in memory: for runs that must
// repeat exactly (tests, recordings).
class FixedHost final : public Host
{
  public:
    explicit FixedHost(pc::TimeOfDay time = {}) : time_(time) {}
    void WriteConsole(std::string_view text) override { console_.append(text); }
    pc::TimeOfDay TimeOfDay() override { return time_; }
    const std::string& Console() const { return console_; }

  private:
    pc::TimeOfDay time_;
    std::string console_;
};

} // namespace emulator
