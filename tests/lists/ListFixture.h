#pragma once

#include "RecordingMidiBackend.h"

#include "CProgNameTable.h"
#include "CProgNameTable2.h"
#include "DataCenter.h"
#include "Host.h"
#include "MidiReceiver.h"
#include "Prompt.h"
#include "ZRLibComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace juce
{
    inline void PrintTo (const String& s, std::ostream* os) { *os << '"' << s << '"'; }
    inline void PrintTo (const StringArray& a, std::ostream* os) { *os << "{ \"" << a.joinIntoString ("\", \"") << "\" }"; }
}

// A root object whose MIDI output records what it is sent, the librarian
// panel with both lists handed to the device link, pauses skipped and every
// message box answered with its first button and recorded.
class ListFixture : public ::testing::Test,
                    private juce::ChangeListener
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the key gap first, so every call is an accepted key press.
    bool press (juce::TableListBox& list, const juce::KeyPress& key);
    static juce::KeyPress key (int code, bool shift = false);
    static juce::MouseEvent click (juce::Component& on);

    static std::vector<int> selectedRows (juce::ListBox& list);
    // Names each device row "Rnnn" (its row number) so that moves can be followed.
    void nameDeviceRows();
    juce::String deviceName (int row);

    // The expected current-program dump of 32 program bytes.
    static juce::String dumpHex (const std::vector<int>& bytes);
    static juce::String dumpHex (const unsigned char* bytes);
    std::vector<int> deviceRow (int row);
    std::vector<int> factoryRow (int row);

    // Paints the component twice (the first paint settles the header) and
    // answers the second picture.
    static juce::Image snapshot (juce::Component& c);
    // The text colour of a cell painted on black: its brightest pixel.
    static juce::Colour textColour (juce::TableListBoxModel& model, int row, int columnId, bool selected);

    RecordingMidiBackend m_backend;
    std::vector<Prompt::Request> m_prompts;
    std::vector<int> m_pauses;
    int m_picks = 0;

    Host* m_host = nullptr;
    DataCenter* m_dc = nullptr;
    std::unique_ptr<ZRLibComponent> m_lib;
    CProgNameTable* m_ram = nullptr;    // owned by m_lib
    CProgNameTable2* m_rom = nullptr;   // owned by m_lib

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++m_picks; }
};
