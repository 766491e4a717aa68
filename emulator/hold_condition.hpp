// What holds a run: the debugger's conditions, one form for every face
// (`VGA_STOP_AT`, `record --stop-at`, the page's form, the steps):
//
//   store:OFFSET        a store that writes this offset of the A000 window
//                       (hex; any byte of a wider store counts)
//   port:PORT           a write to this port (hex)
//   port:PORT[INDEX]    a write to this indexed register (hex, e.g. 3C4[02])
//   line:N              the beam beginning scan line N of the frame (0 the
//                       first shown)
//   picture:N           picture number N handed on
//   behind              a store to a row the beam has already fetched
//
// and two that only the steps use: the next store, and the next scan line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace emulator {

struct HoldCondition
{
    enum class Kind : uint8_t
    {
        Store,
        Port,
        Line,
        Picture,
        Behind,
        AnyStore, // a step: the next store
        NextLine  // a step: the beam beginning the next scan line
    };
    Kind kind = Kind::AnyStore;
    uint16_t offset = 0; // Store
    uint16_t port = 0;   // Port
    std::optional<uint8_t> index = std::nullopt;
    unsigned line = 0;    // Line
    uint64_t picture = 0; // Picture

    bool operator==(const HoldCondition&) const = default;
};

// The condition `text` names, or none where it names none.
std::optional<HoldCondition> ParseHoldCondition(std::string_view text);

// The condition in the form it is given in: "store:1F40", "port:3C4[02]";
// the steps as "next store" and "next scan line".
std::string HoldConditionText(const HoldCondition& condition);

// Said where a condition's text names none.
inline constexpr std::string_view HoldConditionForms =
    "store:OFFSET, port:PORT, port:PORT[INDEX] (hex), line:N, picture:N or behind";

} // namespace emulator
