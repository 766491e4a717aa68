// Built without libpng: PNG recordings say what to install.
#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"
#include "recorder/recording.hpp"

namespace recorder {

namespace {

// Being [[noreturn]], it lets the functions below end in a call to it without returning a
// recording.
[[noreturn]] void NeedLibpng(const std::filesystem::path& target)
{
    throw RecordError("making " + Printable(target.string()) +
                      " needs libpng: install the package libpng-dev and build again");
}

} // namespace

std::unique_ptr<Recording> MakeLastPictureRecording(const std::filesystem::path& target, Sizing)
{
    NeedLibpng(target);
}

std::unique_ptr<Recording> MakePictureFolderRecording(const std::filesystem::path& target, Sizing)
{
    NeedLibpng(target);
}

// The export is refused as well, although its target is a folder. The watch goes unused, since the
// call throws before anything is made.
std::unique_ptr<Recording> MakeAdapterExportRecording(const std::filesystem::path& target,
                                                      const emulator::AdapterWatch&)
{
    NeedLibpng(target);
}

} // namespace recorder
