// `record --xray`: each picture handed to the recording is the X-ray of the
// adapter's picture, composed as the window and the page compose it, then
// given palette indices like any picture of the adapter.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "runs/capture.hpp"
#include "xray/run_xray.hpp"

#include <cstdint>
#include <vector>

namespace recorder {

class XrayPictures final : public runs::PictureSink
{
  public:
    // `watch` watches the run.
    XrayPictures(emulator::AdapterWatch& watch, runs::PictureSink& next);
    void Take(const emulator::Frame& picture, bool last_of_mode) override;

  private:
    emulator::AdapterWatch& watch_;
    runs::PictureSink& next_;
    xray::RunXray run_xray_;
    emulator::Frame xray_;
};

} // namespace recorder
