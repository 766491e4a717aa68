/*
 * Reduces a run to the single moment its stop condition is met. Parts plants the condition and a
 * callback in the run; until the callback comes, Take only feeds the X-ray's timeline. TakeHeld
 * then sends on the adapter's state, the X-ray or the plain picture, and RequireMet, called after
 * the run, turns a condition that never came into an error.
 */
#include "recorder/held_output.hpp"

#include "recorder/adapter_export.hpp"
#include "recorder/record_error.hpp"

#include <cstdio>

namespace recorder {

namespace {

// "2.5 s": emulated time as the options take it.
std::string SecondsText(emulator::Picoseconds time)
{
    char text[32];
    // %g keeps six significant digits: 12.345678 s prints as 12.3457 s.
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(time) / 1e12);
    return text;
}

} // namespace

// state_export_ is null unless the recording is an adapter export, and TakeHeld chooses by that.
// The arguments are kept by reference or pointer, so they must outlive this object.
HeldOutput::HeldOutput(const Options& options, const emulator::AdapterWatch& watch,
                       Recording& recording, runs::PictureSink& pictures)
    : options_(options), watch_(watch),
      state_export_(dynamic_cast<AdapterExportRecording*>(&recording)), pictures_(pictures)
{
}

void HeldOutput::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    if (options_.xray) {
        run_xray_.Mark(watch_.View(picture));
    }
}

runs::RunParts HeldOutput::Parts(runs::RunParts parts)
{
    parts.hold = options_.stop_at;
    parts.hold_from = options_.span.from;
    // The callback captures `this`, so this object must stay alive and in place for as long as the
    // run may call it.
    parts.held = [this](const emulator::HeldMoment& moment, const emulator::Frame& picture,
                        const emulator::AdapterView* view) { TakeHeld(moment, picture, view); };
    return parts;
}

void HeldOutput::TakeHeld(const emulator::HeldMoment& moment, const emulator::Frame& picture,
                          const emulator::AdapterView* view)
{
    met_ = true;
    if (picture.kind != emulator::Frame::Kind::Graphics || picture.width == 0) {
        throw RecordError("--stop-at " + emulator::HoldConditionText(*options_.stop_at) +
                          " was met at " + SecondsText(moment.time) +
                          " in a text mode, which record does not take: give a later --from");
    }
    const bool wants_view = options_.xray || state_export_ != nullptr;
    // A plain picture needs no view, so null is an error only for the X-ray and the export.
    if (wants_view && view == nullptr) {
        throw RecordError("the adapter was not watched where the run was held");
    }
    if (state_export_ != nullptr) {
        state_export_->TakeHeld(*view);
    } else if (options_.xray) {
        run_xray_.Compose(*view, {}, xray_);
        pictures_.Take(xray_, false);
    } else {
        pictures_.Take(picture, false);
    }
}

void HeldOutput::RequireMet() const
{
    if (met_) {
        return;
    }
    const std::string since =
        options_.span.from > 0 ? " from " + SecondsText(options_.span.from) + " on" : "";
    throw RecordError("--stop-at " + emulator::HoldConditionText(*options_.stop_at) +
                      " was never met" + since + "; nothing was written");
}

} // namespace recorder
