// The host a program runs on: DOS console text goes to standard output, and
// the DOS clock reads the host's local time.
#pragma once

#include "emulator/host.hpp"

namespace process {

class StandardHost final : public emulator::Host
{
  public:
    void WriteConsole(std::string_view text) override;
    pc::TimeOfDay TimeOfDay() override;
};

} // namespace process
