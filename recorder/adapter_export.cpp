#include "recorder/adapter_export.hpp"

#include "recorder/png_file.hpp"
#include "recorder/record_error.hpp"

#include <cstdio>

namespace recorder {

namespace {

void WriteBytes(std::FILE* stream, const std::string& shown, const void* bytes, size_t size)
{
    if (std::fwrite(bytes, 1, size, stream) != size) {
        ThrowSystemError("cannot write " + shown);
    }
}

} // namespace

std::unique_ptr<Recording> MakeAdapterExportRecording(const std::filesystem::path& target,
                                                      const emulator::AdapterWatch& watch)
{
    return std::make_unique<AdapterExportRecording>(target, watch);
}

AdapterExportRecording::AdapterExportRecording(const std::filesystem::path& target,
                                               const emulator::AdapterWatch& watch)
    : folder_(target, AdapterFileNames), watch_(watch)
{
}

const emulator::Frame* AdapterExportRecording::Prepare(const emulator::Frame& picture,
                                                       bool last_of_mode)
{
    (void)last_of_mode;
    state_.Take(watch_.View(picture));
    any_ = true;
    return nullptr;
}

void AdapterExportRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)picture;
    (void)last_of_mode;
}

void AdapterExportRecording::Finish()
{
    RequireSomePicture(any_);
    const std::vector<uint8_t> planes = PlanesBytes(state_.vga);
    const std::vector<uint8_t> dac = DacBytes(state_.vga);
    const std::string registers = RegistersText(state_.vga);
    const std::string stores = StoresCsv(state_);
    folder_.Write("planes.bin", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, planes.data(), planes.size());
    });
    folder_.Write("dac.bin", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, dac.data(), dac.size());
    });
    folder_.Write("registers.txt", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, registers.data(), registers.size());
    });
    folder_.Write("stores.csv", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, stores.data(), stores.size());
    });
    folder_.Write("picture.png", [&](std::FILE* stream, const std::string& shown) {
        // The adapter's own pixels and palette indices, unscaled.
        ScalerForFrames scaler(Sizing{1, false});
        WritePng(state_.picture, scaler.For(state_.picture), stream, shown);
    });
    folder_.Commit();
}

} // namespace recorder
