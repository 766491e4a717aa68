/*
 * Parses register changes typed by a person, writes them back as text and makes them on an
 * adapter. ParseChange cuts the text into parts, FromParts checks these against the Ports table,
 * and the RegisterChange that results is what TextOf prints and Apply writes. WhatIf walks its
 * list in the order of adding, so a later change builds on the earlier ones. The original adapter
 * is only read: Applied makes the changes on a copy of it, and ScanOut draws from that copy.
 */
#include "xray/what_if.hpp"

#include "emulator/vga.hpp"
#include "emulator/vga_scanout.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace xray {

namespace {

using Kind = RegisterChange::Kind;

// Where a register can be changed: its port, how it is reached, and how
// many registers lie behind its index.
struct Port
{
    uint16_t port;
    Kind kind;
    // The first index refused. It is 0 for plain ports, where any index is turned down before this
    // is read.
    unsigned registers;
};

constexpr unsigned DacEntries = 256;
constexpr std::array<Port, 8> Ports{{
    {emulator::VgaSequencer::IndexPort, Kind::Indexed, emulator::VgaSequencer::RegisterCount},
    {emulator::VgaGraphics::IndexPort, Kind::Indexed, emulator::VgaGraphics::RegisterCount},
    {emulator::VgaCrtc::IndexPort, Kind::Indexed, emulator::VgaCrtc::RegisterCount},
    {emulator::VgaCrtc::IndexPort - emulator::Vga::MonochromeOffset, Kind::Indexed,
     emulator::VgaCrtc::RegisterCount},
    {emulator::VgaAttribute::AddressDataPort, Kind::Indexed, emulator::VgaAttribute::RegisterCount},
    {emulator::VgaDac::DataPort, Kind::DacEntry, DacEntries},
    {emulator::Vga::MiscOutputWritePort, Kind::Plain, 0},
    {emulator::VgaDac::PelMaskPort, Kind::Plain, 0},
}};

// Data ports a program writes after the index port: named so that the
// message can point at the index port.
constexpr std::array<std::pair<uint16_t, uint16_t>, 5> DataPorts{{
    {emulator::VgaSequencer::DataPort, emulator::VgaSequencer::IndexPort},
    {emulator::VgaGraphics::DataPort, emulator::VgaGraphics::IndexPort},
    {emulator::VgaCrtc::DataPort, emulator::VgaCrtc::IndexPort},
    {emulator::VgaCrtc::DataPort - emulator::Vga::MonochromeOffset,
     emulator::VgaCrtc::IndexPort - emulator::Vga::MonochromeOffset},
    {emulator::VgaAttribute::DataReadPort, emulator::VgaAttribute::AddressDataPort},
}};

constexpr const char* KnownPorts =
    "give 3C4, 3CE, 3D4, 3B4, 3C0 or 3C9 with an index, 3C2 or 3C6 without";
constexpr unsigned MaxByte = 0xFF;
constexpr unsigned MaxDacLevel = 0x3F;
constexpr unsigned DacDigits = 6;
constexpr unsigned BitsPerComponent = 8;

// Pads with zeros on the left but never cuts: Hex(0xC, 2) gives "0C", while a value with more
// digits than asked for is written whole.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Hex digits only, `most` of them at most.
std::optional<unsigned> HexNumber(std::string_view digits, size_t most)
{
    unsigned value = 0;
    if (digits.empty() || digits.size() > most) {
        return std::nullopt;
    }
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so "1G" parses as 1 with `end`
    // short of the text; only a number that uses up every character is taken.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

ParsedChange Refused(std::string error)
{
    return {std::nullopt, std::move(error)};
}

// The change from its three parts as typed (`index` empty when none given).
ParsedChange FromParts(std::string_view port_text, std::optional<std::string_view> index_text,
                       std::string_view value_text)
{
    // Four digits at most keep the number within the 16 bits of a port.
    constexpr size_t PortDigits = 4;
    const std::optional<unsigned> port_number = HexNumber(port_text, PortDigits);
    if (!port_number) {
        return Refused("'" + std::string(port_text) + "' is not a port in hex: " + KnownPorts);
    }
    // A data port gets its own message: 3D5 is answered with "3D5 is the data port of 3D4: give
    // 3D4[INDEX]=VALUE" instead of the general list of ports.
    const auto data = std::find_if(DataPorts.begin(), DataPorts.end(),
                                   [&](const auto& pair) { return pair.first == *port_number; });
    if (data != DataPorts.end()) {
        return Refused(Hex(data->first, 3) + " is the data port of " + Hex(data->second, 3) +
                       ": give " + Hex(data->second, 3) + "[INDEX]=VALUE");
    }
    const auto port = std::find_if(Ports.begin(), Ports.end(),
                                   [&](const Port& known) { return known.port == *port_number; });
    if (port == Ports.end()) {
        return Refused("no register to change at port " + Hex(*port_number, 3) + ": " + KnownPorts);
    }
    const std::string name = Hex(port->port, 3);
    RegisterChange change{port->kind, port->port, 0, 0};
    if (port->kind == Kind::Plain) {
        if (index_text) {
            return Refused(name + " takes no index: give " + name + "=VALUE");
        }
    } else {
        if (!index_text) {
            return Refused(name + " takes an index: give " + name + "[INDEX]=VALUE");
        }
        const std::optional<unsigned> index = HexNumber(*index_text, 2);
        // The limit differs by port, so two valid hex digits may still be refused here. What
        // passes fits the uint8_t index.
        if (!index || *index >= port->registers) {
            return Refused(name + " has registers 00 to " + Hex(port->registers - 1, 2) +
                           ": index '" + std::string(*index_text) + "'");
        }
        change.index = static_cast<uint8_t>(*index);
    }
    if (port->kind == Kind::DacEntry) {
        const std::optional<unsigned> value = HexNumber(value_text, DacDigits);
        // HexNumber also takes fewer digits, but a short value would shift the components: "3F20"
        // would read as red 00, green 3F, blue 20. So all six must be typed.
        bool in_range = value && value_text.size() == DacDigits;
        for (unsigned component = 0; in_range && component < 3; ++component) {
            // Checks blue, green, then red, lowest byte first. 3F2000 gives 00, 20 and 3F and
            // passes; 402000 fails on its red, 40.
            in_range = ((*value >> (BitsPerComponent * component)) & MaxByte) <= MaxDacLevel;
        }
        if (!in_range) {
            return Refused(name + "[" + Hex(change.index, 2) + "]: give RRGGBB, six-bit red, " +
                           "green and blue 00 to 3F, such as 3F2000");
        }
        change.value = *value;
        return {change, {}};
    }
    const std::optional<unsigned> value = HexNumber(value_text, 2);
    if (!value) {
        return Refused("'" + std::string(value_text) + "' is not a byte in hex: give 00 to FF");
    }
    change.value = *value;
    return {change, {}};
}

// Splits at runs of spaces and tabs, so no word is ever empty. The words are views into `text`,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t') {
            ++at;
            continue;
        }
        // The last word has no blank after it: find_first_of then gives npos, which min brings
        // down to the end of the text.
        const size_t end = std::min(text.find_first_of(" \t", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

constexpr const char* Forms = "give PORT[INDEX]=VALUE or PORT=VALUE in hex, such as 3D4[0C]=10";

} // namespace

ParsedChange ParseChange(std::string_view typed)
{
    std::string text;
    // Any bracket or equals sign selects the bracket form, where blanks are dropped: "3D4 [0C] =
    // 10" becomes "3D4[0C]=10". Without one, the blanks stay, since they separate the words.
    const bool bracketed = typed.find_first_of("[]=") != std::string_view::npos;
    for (const char c : typed) {
        // The bracket form's spaces are only for the eye.
        if (!(bracketed && (c == ' ' || c == '\t'))) {
            // toupper is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char.
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!bracketed) {
        const std::vector<std::string_view> words = Words(text);
        if (words.size() == 2) {
            return FromParts(words[0], std::nullopt, words[1]);
        }
        if (words.size() == 3) {
            return FromParts(words[0], words[1], words[2]);
        }
        return Refused(words.empty() ? std::string(Forms)
                                     : "'" + std::string(typed) + "': " + Forms);
    }
    const size_t equals = text.find('=');
    // Exactly one equals sign is allowed. An empty side is let through here and refused by
    // HexNumber.
    if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos) {
        return Refused("'" + std::string(typed) + "': " + Forms);
    }
    const std::string_view left = std::string_view(text).substr(0, equals);
    const std::string_view value = std::string_view(text).substr(equals + 1);
    const size_t open = left.find('[');
    if (open == std::string_view::npos) {
        if (left.find(']') != std::string_view::npos) {
            return Refused("'" + std::string(typed) + "': " + Forms);
        }
        return FromParts(left, std::nullopt, value);
    }
    // The closing bracket must be the last character and the only one, with a single opening
    // bracket before it. `left` holds at least the '[' found above, so back() has a character to
    // read.
    if (left.back() != ']' || left.find(']') != left.size() - 1 ||
        left.find('[', open + 1) != std::string_view::npos) {
        return Refused("'" + std::string(typed) + "': " + Forms);
    }
    // For "3D4[0C]", `open` is 3 and the size 7, so the index is 7 - 3 - 2 = 2 characters long.
    // The checks above keep that length from going below zero.
    return FromParts(left.substr(0, open), left.substr(open + 1, left.size() - open - 2), value);
}

std::string TextOf(const RegisterChange& change)
{
    const std::string port = Hex(change.port, 3);
    switch (change.kind) {
    case Kind::Plain:
        return port + "=" + Hex(change.value, 2);
    case Kind::Indexed:
        return port + "[" + Hex(change.index, 2) + "]=" + Hex(change.value, 2);
    case Kind::DacEntry:
        // All six digits are written, leading zeros too, because ParseChange refuses a shorter DAC
        // value.
        return port + "[" + Hex(change.index, 2) + "]=" + Hex(change.value, DacDigits);
    }
    return port;
}

std::string Apply(const RegisterChange& change, emulator::Vga& vga)
{
    const auto value = static_cast<uint8_t>(change.value);
    switch (change.kind) {
    case Kind::Plain:
        vga.Out(change.port, value);
        return {};
    case Kind::DacEntry: {
        // Component 2 is red, 1 green and 0 blue: 3F2000 sets the entry to 3F, 20, 00.
        const auto level = [&](unsigned component) {
            return static_cast<uint8_t>((change.value >> (BitsPerComponent * component)) & MaxByte);
        };
        vga.dac.SetEntry(change.index, {level(2), level(1), level(0)});
        return {};
    }
    case Kind::Indexed:
        break;
    }
    if (change.port == emulator::VgaAttribute::AddressDataPort) {
        // The palette registers take a write only while the CPU owns them
        // (index bit 5 clear): written so, then the address as it was.
        emulator::VgaAttribute& attribute = vga.attribute;
        const uint8_t address = attribute.ReadIndex();
        // With the flip-flop reset, the next three writes are taken as address, data and address.
        // The second reset leaves the port expecting an address again.
        attribute.ResetFlipFlop();
        attribute.Write(change.index);
        attribute.Write(value);
        attribute.Write(address);
        attribute.ResetFlipFlop();
        return {};
    }
    // The CRT controller answers at the colour or the monochrome address as
    // the miscellaneous output selects: the change goes to it either way.
    const bool crtc = change.port == emulator::VgaCrtc::IndexPort ||
                      change.port == emulator::VgaCrtc::IndexPort - emulator::Vga::MonochromeOffset;
    // Asked anew for each change, because an earlier change to 3C2 may have moved the controller.
    // A change typed for 3D4 then goes to 3B4, and the data port is the one after it.
    const uint16_t index_port = crtc ? vga.CrtcPort(emulator::VgaCrtc::IndexPort) : change.port;
    const auto data_port = static_cast<uint16_t>(index_port + 1);
    const uint8_t selected = vga.In(index_port);
    vga.Out(index_port, change.index);
    vga.Out(data_port, value);
    // Read back while the changed register is still selected; after the next line the data port
    // would answer for the register selected before.
    const uint8_t holds = vga.In(data_port);
    vga.Out(index_port, selected);
    if (holds != value) {
        return TextOf(change) +
               ": the CRT controller's registers 00 to 07 are write-protected "
               "(3D4[11] bit 7), it holds " +
               Hex(holds, 2);
    }
    return {};
}

std::string WhatIf::Title(size_t room) const
{
    std::string title = "WHAT IF";
    for (size_t i = 0; i < changes_.size(); ++i) {
        const std::string next = " " + TextOf(changes_[i]);
        // Counts this change and all after it, since it is used when this one does not fit. With
        // 3D4[0C]=10 and 3D4[0D]=50 in a room of 28, the first needs 7 + 11 + 8 = 26 and is added;
        // the second would make 18 + 11 = 29, so the title ends in " +1 MORE", 26 characters long.
        const size_t left = changes_.size() - i - 1;
        // Room kept for saying how many more, unless this is the last.
        const std::string more = " +" + std::to_string(left + 1) + " MORE";
        if (title.size() + next.size() + (left > 0 ? more.size() : 0) > room) {
            return title + more;
        }
        title += next;
    }
    return title;
}

std::unique_ptr<emulator::Vga> WhatIf::Applied(const emulator::Vga& original) const
{
    auto copy = std::make_unique<emulator::Vga>(original);
    for (const RegisterChange& change : changes_) {
        // The message of a change that did not take is dropped and the loop goes on. Order
        // matters: 3D4[11] with bit 7 clear, added first, lets a later 3D4[00] take its value.
        Apply(change, *copy);
    }
    return copy;
}

void WhatIf::ScanOut(const emulator::Vga& original, emulator::Frame& out,
                     emulator::Picoseconds time) const
{
    // The temporary copy lives until the end of this statement, so it outlasts the scan and is
    // freed right after it.
    emulator::ScanWholePicture(*Applied(original), out, time);
    // Set after the scan, so that these values stand whatever the scan left in the frame.
    out.time = time;
    out.fetched_at_once = true;
}

} // namespace xray
