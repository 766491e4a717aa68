// Built without giflib: GIF recordings say what to install.
#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"
#include "recorder/recording.hpp"

namespace recorder {

std::unique_ptr<Recording> MakeGifRecording(const std::filesystem::path& target, Sizing)
{
    throw RecordError("making " + Printable(target.string()) +
                      " needs giflib: install the package libgif-dev and build again");
}

} // namespace recorder
