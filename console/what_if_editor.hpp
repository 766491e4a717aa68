// The front panel's what-if line: I, while paused, opens it; the keys typed
// then go to it and not to the panel, Enter hands the line on (an empty
// line clears every change), Esc closes it unused, Backspace erases the
// last character. The page's form hands a whole line at once. The state
// only: the console reads the lines handed on and makes them changes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace console {

// The editor's own keys; None for a key that only types.
enum class EditKey : uint8_t
{
    None,
    Apply,
    Cancel,
    Erase
};

class WhatIfEditor
{
  public:
    // Long enough for any change, short enough for the X-ray's title.
    static constexpr size_t LongestLine = 40;

    void Begin()
    {
        editing_ = true;
        text_.clear();
        changed_ = true;
    }
    void Cancel()
    {
        changed_ = changed_ || editing_;
        editing_ = false;
    }
    bool Editing() const { return editing_; }
    const std::string& Text() const { return text_; }

    // A key typed while the line is open: `character` (0 for none)
    // typed, or the editor's key made.
    void Take(char character, EditKey key)
    {
        switch (key) {
        case EditKey::Apply:
            Enter(text_);
            editing_ = false;
            break;
        case EditKey::Cancel:
            Cancel();
            break;
        case EditKey::Erase:
            if (!text_.empty()) {
                text_.pop_back();
            }
            break;
        case EditKey::None:
            if (character >= ' ' && character <= '~' && text_.size() < LongestLine) {
                text_ += character;
            }
            break;
        }
        changed_ = true;
    }

    // A whole line handed on at once, as Enter hands on the line typed.
    void Enter(std::string line)
    {
        entered_.push_back(std::move(line));
        changed_ = true;
    }

    // The oldest line handed on and not yet taken.
    std::optional<std::string> TakeEntered()
    {
        if (entered_.empty()) {
            return std::nullopt;
        }
        std::string line = std::move(entered_.front());
        entered_.pop_front();
        return line;
    }
    // Whether the line changed (opened, typed in, closed) since last asked.
    bool TakeChanged() { return std::exchange(changed_, false); }

  private:
    bool editing_ = false;
    bool changed_ = false;
    std::string text_;
    std::deque<std::string> entered_;
};

} // namespace console
