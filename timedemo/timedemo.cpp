#include "timedemo/timedemo.hpp"

#include "emulator/current_machine.hpp"
#include "emulator/picture_digest.hpp"
#include "plasma/plasma.hpp"
#include "starfield/starfield.hpp"

#include <memory>

namespace timedemo {

namespace {

class DigestScreen final : public emulator::Screen
{
  public:
    explicit DigestScreen(Run& run) : run_(run) {}
    void Present(const emulator::Frame& picture) override
    {
        if (picture.kind == emulator::Frame::Kind::Graphics) {
            run_.digests[picture.number] = emulator::PictureDigest(picture);
            run_.last_number = picture.number;
            ++run_.pictures;
        }
    }

  private:
    Run& run_;
};

} // namespace

Run RunProgram(Program program)
{
    Run run;
    emulator::MachineOptions options;
    options.screen = std::make_unique<DigestScreen>(run);
    options.host =
        std::make_unique<emulator::FixedHost>(pc::TimeOfDay{Hour, Minute, Second, Hundredths});
    emulator::Machine machine(std::move(options));
    emulator::ScopedMachine installed(machine);
    run.exit_code = program == Program::Starfield ? starfield::Run() : plasma::Run();
    return run;
}

} // namespace timedemo
