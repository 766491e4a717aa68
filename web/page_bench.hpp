// The measure of the page's store path.
#pragma once

namespace web {

// Milliseconds a plasma frame takes on a machine on the virtual clock, the
// mean over `frames` frames.
double MeasurePlasmaFrameTime(unsigned frames);

} // namespace web
