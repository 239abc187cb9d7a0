#include "ListFixture.h"

using LibComponent = ListFixture;

TEST_F (LibComponent, ChildrenNamesBoundsAndButtons)
{
    EXPECT_EQ (800, m_lib->getWidth());
    EXPECT_EQ (600, m_lib->getHeight());
    // Lists first, then the buttons in the order Receive All, Transmit All, Open File, Save As...
    ASSERT_EQ (6, m_lib->getNumChildComponents());
    EXPECT_EQ (m_ram, m_lib->getChildComponent (0));
    EXPECT_EQ (m_rom, m_lib->getChildComponent (1));
    EXPECT_EQ (m_lib->m_ButtonRx, m_lib->getChildComponent (2));
    EXPECT_EQ (m_lib->m_ButtonTx, m_lib->getChildComponent (3));
    EXPECT_EQ (m_lib->m_ButtonOpen, m_lib->getChildComponent (4));
    EXPECT_EQ (m_lib->m_ButtonSave, m_lib->getChildComponent (5));

    EXPECT_EQ (juce::Rectangle<int> (86, 210, 265, 316), m_ram->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (361, 210, 265, 316), m_rom->getBounds());
    EXPECT_TRUE (m_ram->isVisible());
    EXPECT_TRUE (m_rom->isVisible());

    const struct { juce::TextButton* button; const char* name; const char* text; juce::uint32 colour; bool enabled; juce::Rectangle<int> bounds; } buttons[] = {
        { m_lib->m_ButtonOpen, "m_ButtonOpen", "Open File",    0xe0ffccdd, true,  { 640, 336, 80, 30 } },
        { m_lib->m_ButtonSave, "m_ButtonSave", "Save As...",   0xe0ffccdd, true,  { 640, 384, 80, 30 } },
        { m_lib->m_ButtonTx,   "m_ButtonTx",   "Transmit All", 0x80ffccdd, false, { 640, 432, 80, 30 } },
        { m_lib->m_ButtonRx,   "m_ButtonRx",   "Receive All",  0x80ffccdd, false, { 640, 480, 80, 30 } },
    };
    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.name);
        EXPECT_EQ (juce::String (b.name), b.button->getName());
        EXPECT_EQ (juce::String (b.text), b.button->getButtonText());
        EXPECT_EQ (juce::Colour (b.colour), b.button->findColour (0x1000100));
        EXPECT_EQ (b.enabled, b.button->isEnabled());
        EXPECT_EQ (b.bounds, b.button->getBounds());
        EXPECT_TRUE (b.button->isVisible());
        EXPECT_EQ (juce::String(), b.button->getTooltip());
        EXPECT_EQ (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, b.button->getConnectedEdgeFlags());
    }
}

TEST_F (LibComponent, TransferButtonsFollowSetTxRxEnable)
{
    for (bool enable : { true, false, true })
    {
        m_lib->setTxRxEnable (enable);
        for (auto* b : { m_lib->m_ButtonTx, m_lib->m_ButtonRx })
        {
            EXPECT_EQ (enable, b->isEnabled());
            EXPECT_EQ (juce::Colour (enable ? 0xe0ffccdd : 0x80ffccdd), b->findColour (juce::TextButton::buttonColourId));
        }
        for (auto* b : { m_lib->m_ButtonOpen, m_lib->m_ButtonSave })
        {
            EXPECT_TRUE (b->isEnabled());
            EXPECT_EQ (juce::Colour (0xe0ffccdd), b->findColour (juce::TextButton::buttonColourId));
        }
    }
}

TEST_F (LibComponent, KeysGoOnAndButtonClicksChangeNothingYet)
{
    for (int code : { (int) 'a', juce::KeyPress::downKey, juce::KeyPress::returnKey })
        EXPECT_FALSE (m_lib->keyPressed (juce::KeyPress (code)));

    m_lib->setTxRxEnable (true);
    for (auto* b : { m_lib->m_ButtonRx, m_lib->m_ButtonTx, m_lib->m_ButtonOpen, m_lib->m_ButtonSave })
        m_lib->buttonClicked (b);
    EXPECT_TRUE (m_backend.m_sent.isEmpty());
    EXPECT_TRUE (m_prompts.empty());
    EXPECT_EQ (0, m_rom->m_iFileCount);
    EXPECT_EQ (200, m_rom->getNumRows());
}

// Without a root object the lists still move their selection and paint, and pick nothing.
TEST (LibComponentWithoutHost, ListsStayQuiet)
{
    ASSERT_EQ (nullptr, Host::getInstance());
    ZRLibComponent lib;
    auto* ram = lib.m_ListRAM;
    auto* rom = lib.m_ListROM;
    ASSERT_EQ (200, ram->getNumRows());
    ASSERT_EQ (200, rom->getNumRows());

    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                              ram, ram, now, {}, now, 1, false);
    rom->selectRow (2);
    ram->mouseDown (e);
    ram->cellClicked (3, 1, e);
    rom->cellClicked (3, 1, e);
    EXPECT_EQ (2, rom->getLastRowSelected());

    EXPECT_FALSE (ram->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (0, ram->getLastRowSelected());
    EXPECT_FALSE (rom->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (3, rom->getLastRowSelected());

    ram->selectRow (5);
    ram->Cut();
    EXPECT_EQ (juce::String ("--- : ---"), ram->getCellText (199, 2));
    ram->Copy();
    ram->Clear();
    ram->Paste();
    ram->Insert();
    ram->UpdateUserProg();
    rom->UpdateProgList();
    EXPECT_EQ (200, ram->getNumRows());
    EXPECT_EQ (200, rom->getNumRows());

    lib.createComponentSnapshot (lib.getLocalBounds());
}
