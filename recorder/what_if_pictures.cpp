/*
 * Holds back the run's pictures and hands on at most one, made when Finish is called. Take
 * replaces the kept state at each picture, and Finish applies the changes to the last one, either
 * through the X-ray composer or by a fresh scan-out.
 */
#include "recorder/what_if_pictures.hpp"

namespace recorder {

WhatIfPictures::WhatIfPictures(emulator::AdapterWatch& watch,
                               std::span<const xray::RegisterChange> changes, bool xray,
                               runs::PictureSink& next)
    : watch_(watch), next_(next), xray_(xray)
{
    for (const xray::RegisterChange& change : changes) {
        what_if_.Add(change);
    }
}

void WhatIfPictures::Take(const emulator::Frame& picture, bool last_of_mode)
{
    const emulator::AdapterView view = watch_.View(picture);
    // Marked at every picture, because Compose runs only once, at the end.
    if (xray_) {
        run_xray_.Mark(view);
    }
    last_.Take(view);
    last_of_mode_ = last_of_mode;
    any_ = true;
}

std::string WhatIfPictures::Finish()
{
    if (!any_) {
        return {};
    }
    const emulator::AdapterView view = last_.View();
    if (xray_) {
        run_xray_.Compose(view, {}, out_, {}, {.what_if = &what_if_});
        next_.Take(out_, last_of_mode_);
        return {};
    }
    what_if_.ScanOut(last_.vga, out_, last_.picture.time);
    // The changed registers may select text or leave a side of zero, and neither is passed to the
    // sink.
    if (out_.kind != emulator::Frame::Kind::Graphics || out_.width == 0 || out_.height == 0) {
        return out_.kind == emulator::Frame::Kind::Graphics
                   ? "under the changes the adapter shows no picture: nothing to write"
                   : "the changes make the adapter show a text screen: nothing to write";
    }
    // The scan-out was given only the time, so the rest of the picture's identity is copied from
    // the kept one.
    out_.number = last_.picture.number;
    out_.frame_began = last_.picture.frame_began;
    out_.time_of_day = last_.picture.time_of_day;
    out_.handed_on = last_.picture.handed_on;
    next_.Take(out_, last_of_mode_);
    return {};
}

} // namespace recorder
