/*
 * Translates hold conditions between their text form and HoldCondition. Parsing splits the text at
 * its first colon, picks the kind by the name before it and reads the value after it strictly,
 * giving nothing for any mistake. Writing goes the other way and also covers the two step kinds,
 * whose texts the parser does not accept.
 */
#include "emulator/hold_condition.hpp"

#include <charconv>
#include <cstdio>

namespace emulator {

namespace {

// The whole text must be one number within `largest`. Empty text, a sign, a 0x prefix, trailing
// characters and values too big for the type all give nothing.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base, Number largest)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end || value > largest) {
        return std::nullopt;
    }
    return value;
}

constexpr unsigned LargestLine = 4095; // the CRT controller counts 12 bits of lines
constexpr uint64_t LargestPicture = 1'000'000'000;

// PORT or PORT[INDEX], hex.
std::optional<HoldCondition> ParsePort(std::string_view text)
{
    HoldCondition condition{HoldCondition::Kind::Port};
    const size_t open = text.find('[');
    if (open != std::string_view::npos) {
        // The bracket just found means the text is not empty, so back() is valid here. For "3C4["
        // it is the opening bracket itself, which is refused.
        if (text.back() != ']') {
            return std::nullopt;
        }
        // In "3C4[02]" the bracket is at 3 and the size is 7, so this takes 2 characters from
        // position 4. "3C4[]" leaves an empty text, which ParseNumber refuses.
        const std::optional<uint8_t> index =
            ParseNumber<uint8_t>(text.substr(open + 1, text.size() - open - 2), 16, 0xFF);
        if (!index) {
            return std::nullopt;
        }
        condition.index = index;
        // Leaves only the port for the parse below, which both forms share.
        text = text.substr(0, open);
    }
    const std::optional<uint16_t> port = ParseNumber<uint16_t>(text, 16, 0xFFFF);
    if (!port) {
        return std::nullopt;
    }
    condition.port = *port;
    return condition;
}

} // namespace

std::optional<HoldCondition> ParseHoldCondition(std::string_view text)
{
    using Kind = HoldCondition::Kind;
    if (text == "behind") {
        return HoldCondition{Kind::Behind};
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, colon);
    const std::string_view value = text.substr(colon + 1);
    if (name == "store") {
        // A value that does not parse falls through to the empty result at the end, as an unknown
        // name does.
        if (const std::optional<uint16_t> offset = ParseNumber<uint16_t>(value, 16, 0xFFFF)) {
            HoldCondition condition{Kind::Store};
            condition.offset = *offset;
            return condition;
        }
    } else if (name == "port") {
        return ParsePort(value);
    } else if (name == "line") {
        if (const std::optional<unsigned> line = ParseNumber<unsigned>(value, 10, LargestLine)) {
            HoldCondition condition{Kind::Line};
            condition.line = *line;
            return condition;
        }
    } else if (name == "picture") {
        if (const std::optional<uint64_t> picture =
                ParseNumber<uint64_t>(value, 10, LargestPicture)) {
            HoldCondition condition{Kind::Picture};
            condition.picture = *picture;
            return condition;
        }
    }
    return std::nullopt;
}

std::string HoldConditionText(const HoldCondition& condition)
{
    // The longest text is "picture:" with a 64-bit number: 8 characters, up to 20 digits and the
    // terminator, 29 in all.
    char text[32];
    switch (condition.kind) {
    case HoldCondition::Kind::Store:
        std::snprintf(text, sizeof text, "store:%X", condition.offset);
        break;
    case HoldCondition::Kind::Port:
        if (condition.index) {
            std::snprintf(text, sizeof text, "port:%X[%02X]", condition.port, *condition.index);
        } else {
            std::snprintf(text, sizeof text, "port:%X", condition.port);
        }
        break;
    case HoldCondition::Kind::Line:
        std::snprintf(text, sizeof text, "line:%u", condition.line);
        break;
    case HoldCondition::Kind::Picture:
        std::snprintf(text, sizeof text, "picture:%llu",
                      static_cast<unsigned long long>(condition.picture));
        break;
    case HoldCondition::Kind::Behind:
        return "behind";
    case HoldCondition::Kind::AnyStore:
        return "next store";
    case HoldCondition::Kind::NextLine:
        return "next scan line";
    }
    return text;
}

} // namespace emulator
