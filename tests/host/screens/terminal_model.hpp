// A small terminal for tests: it takes the sequences the terminal screen
// sends (and what tmux gives back from capture-pane -e) and keeps, for every
// cell, the character and its colours, so that tests can read back the two
// pixels a cell shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

inline constexpr uint32_t DefaultColour = UINT32_MAX - 1;

struct ModelCell
{
    std::string glyph = " "; // one character, UTF-8
    uint32_t foreground = DefaultColour;
    uint32_t background = DefaultColour;

    // The pixels shown by a block or a space; DefaultColour for others.
    uint32_t Top() const;
    uint32_t Bottom() const;
};

class TerminalModel
{
  public:
    TerminalModel(unsigned columns, unsigned rows);

    // Cursor positioning (CUP, CUF), colours (SGR 0, 39, 49, 38/48 with
    // ;2;r;g;b or ;5;n), line feeds and UTF-8 characters. Anything else
    // fails the test that fed it.
    void Feed(std::string_view bytes);

    const ModelCell& At(unsigned column, unsigned row) const
    {
        return cells_[row * columns_ + column];
    }
    // The characters of one row, trailing spaces removed.
    std::string RowText(unsigned row) const;
    unsigned Columns() const { return columns_; }
    unsigned Rows() const { return rows_; }

  private:
    void ControlSequence(std::string_view parameters, char command);
    void Put(std::string_view glyph);

    unsigned columns_;
    unsigned rows_;
    std::vector<ModelCell> cells_;
    unsigned column_ = 0;
    unsigned row_ = 0;
    uint32_t foreground_ = DefaultColour;
    uint32_t background_ = DefaultColour;
};

} // namespace terminal_test
