// `record --stop-at CONDITION`: the run is held at the first moment the
// condition is met, and that moment alone is written: the picture as the
// monitor showed it then (half drawn), its X-ray, or the adapter's state.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "recorder/options.hpp"
#include "recorder/recording.hpp"
#include "runs/capture.hpp"
#include "runs/program_run.hpp"
#include "xray/run_xray.hpp"

namespace recorder {

class AdapterExportRecording;

// The sink of the run's pictures until the moment: none is written, the
// X-ray's timeline marks each.
class HeldOutput final : public runs::PictureSink
{
  public:
    // `watch` watches the run; `recording` is the one made for `options`,
    // and `pictures` hands pictures on to it (the encoding thread).
    HeldOutput(const Options& options, const emulator::AdapterWatch& watch, Recording& recording,
               runs::PictureSink& pictures);

    void Take(const emulator::Frame& picture, bool last_of_mode) override;

    // The run's parts that hold it where the options ask and hand the
    // moment here.
    runs::RunParts Parts(runs::RunParts parts);

    // After the run: throws, naming the condition, when it was never met.
    void RequireMet() const;

  private:
    // Where the run was held: throws when no graphics picture stood there.
    void TakeHeld(const emulator::HeldMoment& moment, const emulator::Frame& picture,
                  const emulator::AdapterView* view);

    const Options& options_;
    const emulator::AdapterWatch& watch_;
    AdapterExportRecording* state_export_;
    runs::PictureSink& pictures_;
    xray::RunXray run_xray_;
    emulator::Frame xray_;
    bool met_ = false;
};

} // namespace recorder
