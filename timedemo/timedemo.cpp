/*
 * Plays a program on the virtual clock at a fixed time of day and hashes each graphics picture, as
 * it is presented, into the Run that is returned.
 */
#include "timedemo/timedemo.hpp"

#include "timedemo/picture_digest.hpp"

namespace timedemo {

namespace {

class DigestScreen final : public emulator::Screen
{
  public:
    explicit DigestScreen(Run& run) : run_(run) {}
    void Present(const emulator::Frame& picture) override
    {
        if (picture.kind == emulator::Frame::Kind::Graphics) {
            // A number presented twice keeps only the later digest, while pictures counts both.
            run_.digests[picture.number] = PictureDigest(picture);
            run_.last_number = picture.number;
            ++run_.pictures;
        }
    }

  private:
    Run& run_;
};

} // namespace

Run RunProgram(runs::Program program)
{
    Run run;
    DigestScreen screen(run);
    run.exit_code =
        runs::RunOnVirtualClock(program, screen, {Hour, Minute, Second, Hundredths}).exit_code;
    return run;
}

} // namespace timedemo
