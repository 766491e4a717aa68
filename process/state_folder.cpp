/*
 * Turns one adapter view into six files inside a pending folder, then commits the folder.
 * WriteStateFolder makes that folder itself, while CommitStateFolder serves a caller that already
 * holds one.
 */
#include "process/state_folder.hpp"

#include "process/png_file.hpp"
#include "xray/state_files.hpp"

#include <array>
#include <cstdio>
#include <string>

namespace process {

namespace {

std::span<const uint8_t> Bytes(const std::string& text)
{
    // A view, not a copy: `text` must outlive the span.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The adapter's own pixels: palette indices, unscaled, with the colours.
void WritePicture(std::FILE* stream, const std::string& shown, const emulator::Frame& picture)
{
    // 256 colours of three bytes each: colour 2 lands at bytes 6, 7 and 8.
    std::array<uint8_t, 768> colours{};
    for (size_t i = 0; i < picture.colours.size(); ++i) {
        colours[3 * i] = picture.colours[i].red;
        colours[3 * i + 1] = picture.colours[i].green;
        colours[3 * i + 2] = picture.colours[i].blue;
    }
    WriteIndexedPng(stream, picture.width, picture.height, picture.pixels, colours, shown);
}

} // namespace

void WriteStateFolder(const std::filesystem::path& target, const emulator::AdapterView& view)
{
    PendingFolder folder(target, xray::StateFileNames);
    CommitStateFolder(folder, view);
}

void CommitStateFolder(PendingFolder& folder, const emulator::AdapterView& view)
{
    // The three texts are held in named strings because Bytes only points into them while they are
    // written.
    const std::string registers = xray::RegistersText(view.vga);
    const std::string stores = xray::StoresCsv(view);
    const std::string ports = xray::PortsCsv(view);
    folder.Write("planes.bin", xray::PlanesBytes(view.vga));
    folder.Write("dac.bin", xray::DacBytes(view.vga));
    folder.Write("registers.txt", Bytes(registers));
    folder.Write("stores.csv", Bytes(stores));
    folder.Write("ports.csv", Bytes(ports));
    folder.Write("picture.png", [&](std::FILE* stream, const std::string& shown) {
        WritePicture(stream, shown, view.picture);
    });
    // Last, so that the folder takes its final name only after all six writes have returned.
    folder.Commit();
}

} // namespace process
