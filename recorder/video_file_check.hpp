// Whether a video file the encoder wrote is whole, judged cheaply from its
// outer structure: an encoder that could not write its end (a full disk)
// may still report success.
#pragma once

#include "recorder/recording.hpp"

namespace recorder {

// The file open for reading at `descriptor`: for MP4, its top-level boxes
// fill it exactly and include the index (moov) and the media (mdat); for
// WebM, the EBML header and one segment whose stated size ends where the
// file does.
bool VideoFileIsWhole(int descriptor, VideoFormat format);

} // namespace recorder
