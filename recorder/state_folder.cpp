/*
 * Turns one view of the adapter into five files in a pending folder. Four are built in memory as
 * bytes or text, while the picture is encoded straight to its stream. The folder calls back with
 * an open stream and the name to show in messages, and the rename comes only after the last write.
 */
#include "recorder/state_folder.hpp"

#include "recorder/png_file.hpp"
#include "recorder/record_error.hpp"
#include "xray/state_files.hpp"

#include <cstdio>
#include <span>

namespace recorder {

namespace {

void WriteBytes(std::FILE* stream, const std::string& shown, std::span<const uint8_t> bytes)
{
    // A short write throws out of the callback, so Commit is not reached. An empty span passes, as
    // 0 bytes written equals 0 asked for.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        ThrowSystemError("cannot write " + shown);
    }
}

void WriteText(std::FILE* stream, const std::string& shown, const std::string& text)
{
    WriteBytes(stream, shown, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace

void WriteStateFolder(const std::filesystem::path& target, const emulator::AdapterView& view)
{
    PendingFolder folder(target, xray::StateFileNames);
    CommitStateFiles(folder, view);
}

void CommitStateFiles(PendingFolder& folder, const emulator::AdapterView& view)
{
    // Built before the first Write, so a failure here comes before any file is begun. The
    // callbacks below hold these by reference.
    const std::vector<uint8_t> planes = xray::PlanesBytes(view.vga);
    const std::vector<uint8_t> dac = xray::DacBytes(view.vga);
    const std::string registers = xray::RegistersText(view.vga);
    const std::string stores = xray::StoresCsv(view);
    folder.Write("planes.bin", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, planes);
    });
    folder.Write("dac.bin", [&](std::FILE* stream, const std::string& shown) {
        WriteBytes(stream, shown, dac);
    });
    folder.Write("registers.txt", [&](std::FILE* stream, const std::string& shown) {
        WriteText(stream, shown, registers);
    });
    folder.Write("stores.csv", [&](std::FILE* stream, const std::string& shown) {
        WriteText(stream, shown, stores);
    });
    folder.Write("picture.png", [&](std::FILE* stream, const std::string& shown) {
        // The adapter's own pixels and palette indices, unscaled.
        ScalerForFrames scaler(Sizing{1, false});
        WritePng(view.picture, scaler.For(view.picture), stream, shown);
    });
    folder.Commit();
}

} // namespace recorder
