#include "process/printable.hpp"

#include <cstdint>

namespace process {

namespace {

constexpr char32_t Delete = 0x7F;
constexpr char32_t FirstC1 = 0x80;
constexpr char32_t LastC1 = 0x9F;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

constexpr uint8_t ContinuationTag = 0x80;
constexpr uint8_t ContinuationMask = 0xC0;
constexpr uint8_t ContinuationBits = 0x3F;

struct Decoded
{
    char32_t code_point;
    size_t length; // 0: not a well-formed UTF-8 sequence
};

// One UTF-8 sequence at the start of `text`, rejecting overlong forms,
// surrogates and values past the last code point.
Decoded DecodeUtf8(std::string_view text)
{
    // Lead bytes and the value bits they carry: C2-DF two bytes, E0-EF
    // three, F0-F4 four (C0, C1 and F5 up begin only overlong or too large
    // values).
    constexpr uint8_t TwoByteLead = 0xC2;
    constexpr uint8_t ThreeByteLead = 0xE0;
    constexpr uint8_t FourByteLead = 0xF0;
    constexpr uint8_t LastLead = 0xF4;
    constexpr uint8_t TwoByteBits = 0x1F;
    constexpr uint8_t ThreeByteBits = 0x0F;
    constexpr uint8_t FourByteBits = 0x07;
    const auto lead = static_cast<uint8_t>(text[0]);
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= FourByteLead && lead <= LastLead) {
        length = 4;
        value = lead & FourByteBits;
        smallest = 0x10000;
    } else if (lead >= ThreeByteLead && lead < FourByteLead) {
        length = 3;
        value = lead & ThreeByteBits;
        smallest = 0x800;
    } else if (lead >= TwoByteLead && lead < ThreeByteLead) {
        length = 2;
        value = lead & TwoByteBits;
        smallest = FirstC1;
    } else {
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[i]);
        if ((next & ContinuationMask) != ContinuationTag) {
            return {0, 0};
        }
        value = value << 6 | (next & ContinuationBits);
    }
    if (value < smallest || value > LastCodePoint ||
        (value >= FirstSurrogate && value <= LastSurrogate)) {
        return {0, 0};
    }
    return {value, length};
}

// Characters a terminal shows as something other than themselves, or that
// make the text around them read in another order.
bool Hidden(char32_t c)
{
    return c < 0x20 || c == Delete || (c >= FirstC1 && c <= LastC1) || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendHex(std::string& out, uint32_t value, unsigned digits)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    constexpr unsigned DigitBits = 4;
    for (unsigned digit = digits; digit > 0; --digit) {
        out.push_back(Digits[value >> DigitBits * (digit - 1) & (Digits.size() - 1)]);
    }
}

// A control character or a byte that is no character.
void AppendEscaped(std::string& out, uint8_t c)
{
    switch (c) {
    case '\x1b':
        out.append("\\e");
        return;
    case '\n':
        out.append("\\n");
        return;
    case '\r':
        out.append("\\r");
        return;
    case '\t':
        out.append("\\t");
        return;
    default:
        break;
    }
    out.append("\\x");
    AppendHex(out, c, 2);
}

// A whole character that is hidden, by its code point.
void AppendCodePoint(std::string& out, char32_t c)
{
    out.append("\\u{");
    AppendHex(out, c, 4);
    out.push_back('}');
}

} // namespace

std::string Printable(std::string_view value, size_t limit)
{
    std::string out;
    size_t shown = 0;
    size_t at = 0;
    while (at < value.size()) {
        if (shown == limit) {
            out.append("... (");
            out.append(std::to_string(value.size()));
            out.append(" bytes)");
            return out;
        }
        const auto byte = static_cast<uint8_t>(value[at]);
        if (byte < FirstC1) {
            if (byte == '\\') {
                out.append("\\\\");
            } else if (Hidden(byte)) {
                AppendEscaped(out, byte);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++at;
        } else if (const Decoded decoded = DecodeUtf8(value.substr(at)); decoded.length == 0) {
            AppendEscaped(out, byte); // a byte that is no character
            ++at;
        } else {
            if (Hidden(decoded.code_point)) {
                AppendCodePoint(out, decoded.code_point);
            } else {
                out.append(value.substr(at, decoded.length));
            }
            at += decoded.length;
        }
        ++shown;
    }
    return out;
}

} // namespace process
