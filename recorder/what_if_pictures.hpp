// `record NAME.png --what-if PORT[INDEX]=VALUE ...`: the last picture of the
// run scanned out again from its planes under the changes (with --xray,
// its X-ray with the what-if picture beside it). The changes are made on a
// copy of the adapter at that picture: the run itself goes on with the
// values the program wrote.
#pragma once

#include "console/kept_picture.hpp"
#include "emulator/adapter_watch.hpp"
#include "runs/capture.hpp"
#include "xray/run_xray.hpp"
#include "xray/what_if.hpp"

#include <span>
#include <string>

namespace recorder {

class WhatIfPictures final : public runs::PictureSink
{
  public:
    // `watch` watches the run; `xray` asks for the X-ray.
    WhatIfPictures(emulator::AdapterWatch& watch, std::span<const xray::RegisterChange> changes,
                   bool xray, runs::PictureSink& next);

    // Keeps the adapter's state at each picture (and its mark on the X-ray's
    // timeline); hands nothing on.
    void Take(const emulator::Frame& picture, bool last_of_mode) override;

    // Hands on the last picture taken under the changes. Empty when done
    // (or when no picture came: the recording says so); else why not.
    std::string Finish();

  private:
    emulator::AdapterWatch& watch_;
    runs::PictureSink& next_;
    xray::WhatIf what_if_;
    bool xray_;
    xray::RunXray run_xray_;
    console::KeptPicture last_;
    bool last_of_mode_ = false;
    bool any_ = false;
    emulator::Frame out_;
};

} // namespace recorder
