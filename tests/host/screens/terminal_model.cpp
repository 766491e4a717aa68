/*
 * Feed cuts the bytes into control sequences, line breaks and characters; sequences move the
 * cursor or set the colours in force, and each character is stored in the cursor's cell with those
 * colours. Cursor, colours and cells last from one Feed to the next, so an update that sends only
 * changes lands on the earlier picture. A control sequence must be complete within one call.
 */
#include "tests/host/screens/terminal_model.hpp"

#include <gtest/gtest.h>

#include <charconv>

namespace terminal_test {

namespace {

// An empty field counts as 0 and keeps its place: "5;;7" gives 5, 0, 7. Empty text gives no
// numbers at all.
std::vector<unsigned> Numbers(std::string_view text)
{
    std::vector<unsigned> numbers;
    while (!text.empty()) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        numbers.push_back(error == std::errc{} ? value : 0);
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        if (!text.empty()) {
            text.remove_prefix(1); // the ';'
        }
    }
    return numbers;
}

// Enters with i on the 38 or 48 and leaves it on the last number used, so the caller's ++i reaches
// the next code: in 38;2;255;0;0;48;... i goes from 0 to 4. A palette colour is returned as its
// index, not as RGB.
uint32_t ExtendedColour(const std::vector<unsigned>& p, size_t& i)
{
    if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
        i += 2;
        return p[i];
    }
    if (i + 4 < p.size() && p[i + 1] == 2) {
        const uint32_t colour = p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
        i += 4;
        return colour;
    }
    ADD_FAILURE() << "bad extended colour";
    return DefaultColour;
}

} // namespace

uint32_t ModelCell::Top() const
{
    // A space shows background in both halves, a lower half block only in the top one.
    if (glyph == " " || glyph == "\u2584") {
        return background;
    }
    return glyph == "\u2580" || glyph == "\u2588" ? foreground : DefaultColour;
}

uint32_t ModelCell::Bottom() const
{
    if (glyph == " " || glyph == "\u2580") {
        return background;
    }
    return glyph == "\u2584" || glyph == "\u2588" ? foreground : DefaultColour;
}

TerminalModel::TerminalModel(unsigned columns, unsigned rows)
    : columns_(columns), rows_(rows), cells_(size_t{columns} * rows)
{
}

void TerminalModel::Feed(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\x1b') {
            // A failed ASSERT returns from Feed, leaving the remaining bytes unread.
            ASSERT_LT(i + 1, bytes.size());
            ASSERT_EQ(bytes[i + 1], '[');
            size_t end = i + 2;
            while (end < bytes.size() &&
                   (bytes[end] == ';' || (bytes[end] >= '0' && bytes[end] <= '9'))) {
                ++end;
            }
            ASSERT_LT(end, bytes.size());
            ControlSequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
            i = end + 1;
        } else if (c == '\n') {
            column_ = 0;
            // At the last row the cursor stays put; nothing scrolls.
            row_ = std::min(row_ + 1, rows_ - 1);
            ++i;
        } else if (c == '\r') {
            column_ = 0;
            ++i;
        } else {
            const auto lead = static_cast<unsigned char>(c);
            // The lead byte gives the UTF-8 length: 0xE2, which starts the half blocks, means
            // three bytes.
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            Put(bytes.substr(i, length));
            i += length;
        }
    }
}

void TerminalModel::ControlSequence(std::string_view parameters, char command)
{
    const std::vector<unsigned> p = Numbers(parameters);
    // Missing and zero parameters both take the default, so "1H" means row 1, column 1.
    const auto at = [&](size_t i, unsigned otherwise) {
        return i < p.size() && p[i] != 0 ? p[i] : otherwise;
    };
    switch (command) {
    case 'H':
        // Positions arrive counted from 1 and are clamped before becoming indices from 0.
        row_ = std::min(at(0, 1), rows_) - 1;
        column_ = std::min(at(1, 1), columns_) - 1;
        return;
    case 'C':
        column_ = std::min(column_ + at(0, 1), columns_ - 1);
        return;
    case 'm':
        // At least one pass, so that a bare "m" resets the colours like "0m".
        for (size_t i = 0; i < std::max<size_t>(p.size(), 1); ++i) {
            const unsigned code = i < p.size() ? p[i] : 0;
            if (code == 0) {
                foreground_ = background_ = DefaultColour;
            } else if (code == 39) {
                foreground_ = DefaultColour;
            } else if (code == 49) {
                background_ = DefaultColour;
            } else if (code == 38) {
                foreground_ = ExtendedColour(p, i);
            } else if (code == 48) {
                background_ = ExtendedColour(p, i);
            }
        }
        return;
    default:
        ADD_FAILURE() << "unexpected control sequence " << parameters << command;
    }
}

void TerminalModel::Put(std::string_view glyph)
{
    if (row_ >= rows_ || column_ >= columns_) {
        ADD_FAILURE() << "character outside the screen";
        return;
    }
    cells_[row_ * columns_ + column_] = {std::string(glyph), foreground_, background_};
    // The model keeps the cursor in the last column, as terminals do.
    column_ = std::min(column_ + 1, columns_ - 1);
}

std::string TerminalModel::RowText(unsigned row) const
{
    std::string text;
    for (unsigned column = 0; column < columns_; ++column) {
        text += At(column, row).glyph;
    }
    // In a blank row the search gives npos, and npos + 1 wraps to 0, erasing everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace terminal_test
