// The front panel's what-if line and the console's changes: keys typed while
// the line is open go to it and not to the panel, Enter hands the line on,
// Esc and a resume close it; a line that is no change is said and changes
// nothing, an empty one clears them all.
#include "console/front_panel.hpp"
#include "console/what_if_desk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::EditKey;
using console::FrontPanel;
using console::PanelKey;

void TypeText(FrontPanel& panel, const std::string& text)
{
    for (const char c : text) {
        // As the window sends it: the panel's key a character stands for too.
        const std::optional<PanelKey> key =
            c == ' ' ? std::optional(PanelKey::PauseResume) : std::nullopt;
        panel.Type(key, c, EditKey::None);
    }
}

class NoteTaker final : public console::Outlet
{
  public:
    void Note(std::string_view note) override { notes.emplace_back(note); }
    std::vector<std::string> notes;
};

TEST(WhatIfLine, OpensOnlyWhilePausedAndTakesTheKeysTypedMeanwhile)
{
    FrontPanel panel;
    panel.Type(PanelKey::WhatIf, 'I', EditKey::None);
    EXPECT_FALSE(panel.WhatIf().Editing()); // running: nothing to change

    panel.Press(PanelKey::PauseResume);
    panel.Type(PanelKey::WhatIf, 'I', EditKey::None);
    ASSERT_TRUE(panel.WhatIf().Editing());
    TypeText(panel, "3D4 0C 1X");
    panel.Type(std::nullopt, 0, EditKey::Erase);
    panel.Type(PanelKey::SaveState, 'S', EditKey::None);
    panel.Type(std::nullopt, 0, EditKey::Erase);
    EXPECT_EQ(panel.WhatIf().Text(), "3D4 0C 1");
    EXPECT_TRUE(panel.Paused()); // the space typed went to the line
    EXPECT_FALSE(panel.TakeSave());

    panel.Type(std::nullopt, 0, EditKey::Apply);
    EXPECT_FALSE(panel.WhatIf().Editing());
    EXPECT_EQ(panel.WhatIf().TakeEntered(), "3D4 0C 1");
    EXPECT_EQ(panel.WhatIf().TakeEntered(), std::nullopt);

    // Closed: the keys are the panel's again.
    panel.Type(PanelKey::WhatIf, 'I', EditKey::None);
    TypeText(panel, "3C6=0F");
    panel.Type(std::nullopt, 0, EditKey::Cancel);
    EXPECT_EQ(panel.WhatIf().TakeEntered(), std::nullopt);
    panel.Type(PanelKey::SaveState, 'S', EditKey::None);
    EXPECT_TRUE(panel.TakeSave());

    // A resume closes the line unused.
    panel.Press(PanelKey::WhatIf);
    panel.Press(PanelKey::PauseResume);
    EXPECT_FALSE(panel.WhatIf().Editing());
    EXPECT_FALSE(panel.Paused());
    EXPECT_EQ(panel.WhatIf().TakeEntered(), std::nullopt);
}

TEST(WhatIfLine, TheDeskMakesChangesOfTheLinesAndSaysTheRest)
{
    console::WhatIfEditor editor;
    console::WhatIfDesk desk;
    NoteTaker outlet;
    EXPECT_EQ(desk.Shown(), nullptr);

    editor.Enter("3D4[0C]=10");
    editor.Enter("3d4 0d 50");
    EXPECT_TRUE(desk.TakeLines(editor, outlet));
    ASSERT_NE(desk.Shown(), nullptr);
    EXPECT_EQ(desk.Shown()->Title(80), "WHAT IF 3D4[0C]=10 3D4[0D]=50");
    EXPECT_FALSE(desk.TakeLines(editor, outlet)); // nothing new

    editor.Enter("3D5[0C]=10");
    EXPECT_TRUE(desk.TakeLines(editor, outlet));
    ASSERT_EQ(outlet.notes.size(), 1u);
    EXPECT_NE(outlet.notes[0].find("data port"), std::string::npos) << outlet.notes[0];
    EXPECT_NE(desk.Note(editor).find("DATA PORT"), std::string::npos) << desk.Note(editor);
    EXPECT_EQ(desk.Shown()->Changes().size(), 2u);

    editor.Begin();
    editor.Take('3', EditKey::None);
    EXPECT_EQ(desk.Note(editor), "WHAT IF? 3_");
    editor.Cancel();

    editor.Enter(" ");
    EXPECT_TRUE(desk.TakeLines(editor, outlet));
    EXPECT_EQ(desk.Shown(), nullptr);
    EXPECT_EQ(desk.Note(editor), "");
}

} // namespace
