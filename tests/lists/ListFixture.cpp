/*
 * Sets up the surroundings the list tests share and offers helpers to press, click and read back.
 * Pauses, prompts and MIDI output go to recorders, so a test can inspect them without waiting or a
 * device. SetUp builds the host before the component, and TearDown takes them apart in the
 * opposite order. The reading helpers go through the lists' own accessors, so they return what a
 * list reports rather than the raw tables.
 */
#include "ListFixture.h"

#include "MidiPortBackend.h"
#include "Pause.h"

void ListFixture::SetUp()
{
    Pause::setHandler ([this] (int ms) { m_pauses.push_back (ms); });
    // Records the request and answers 0 at once, so no dialog holds up a test.
    Prompt::setHandler ([this] (const Prompt::Request& r) { m_prompts.push_back (r); return 0; });
    MidiPortBackend::install (&m_backend);

    m_host = Host::createInstance();
    m_dc = m_host->m_pDataCenter;
    m_host->m_pProgPickBroadcaster->addChangeListener (this);

    // Built after the host, since without one the lists pick nothing.
    m_lib = std::make_unique<ZRLibComponent>();
    m_host->m_pMidiReceiver->m_pLibComponent = m_lib.get();
    m_ram = m_lib->m_ListRAM;
    m_rom = m_lib->m_ListROM;
}

void ListFixture::TearDown()
{
    // The receiver holds a plain pointer, which is cleared before the component goes. The listener
    // is then removed while the host, and with it the broadcaster, still exists.
    m_host->m_pMidiReceiver->m_pLibComponent = nullptr;
    m_lib.reset();
    m_host->m_pProgPickBroadcaster->removeChangeListener (this);
    Host::destroyInstance();
    MidiPortBackend::install (nullptr);
    Prompt::setHandler ({});
    Pause::setHandler ({});
}

// Zeroes the list's last key time first, since a key too soon after the previous one is refused.
// Pending pick messages are delivered before returning, so callers can check m_picks right away.
bool ListFixture::press (juce::TableListBox& list, const juce::KeyPress& k)
{
    if (auto* ram = dynamic_cast<CProgNameTable*> (&list))
        ram->m_lLastKeyTime = 0;
    if (auto* rom = dynamic_cast<CProgNameTable2*> (&list))
        rom->m_lLastKeyTime = 0;
    const bool used = list.keyPressed (k);
    m_host->m_pProgPickBroadcaster->dispatchPendingMessages();
    return used;
}

juce::KeyPress ListFixture::key (int code, bool shift)
{
    return juce::KeyPress (code, shift ? juce::ModifierKeys::shiftModifier : 0, 0);
}

juce::MouseEvent ListFixture::click (juce::Component& on)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f },
                             juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &on, &on, now, { 5.0f, 5.0f }, now, 1, false);
}

// The set is sorted, so the rows come back in ascending order, whatever order they were selected
// in.
std::vector<int> ListFixture::selectedRows (juce::ListBox& list)
{
    std::vector<int> rows;
    const auto set = list.getSelectedRows();
    for (int i = 0; i < set.size(); ++i)
        rows.push_back (set[i]);
    return rows;
}

void ListFixture::nameDeviceRows()
{
    for (int r = 0; r < 200; ++r)
        m_ram->setDispProgName (r, juce::String::formatted ("R%03d", r));
}

juce::String ListFixture::deviceName (int row)
{
    return m_ram->getCellText (row, 3).trimEnd();
}

// Builds the dump a pick is expected to send, as spaced upper-case hex. For a program of 32 bytes
// that is 7 + 32 + 1 = 40 bytes, framed by the MIDI system exclusive start F0 and end F7.
juce::String ListFixture::dumpHex (const std::vector<int>& bytes)
{
    std::vector<juce::uint8> message { 0xF0, 0x7D, 0x30, 0x00, 0x01, 0x0F, 0x40 };
    for (auto b : bytes)
        message.push_back ((juce::uint8) b);
    message.push_back (0xF7);
    return juce::String::toHexString (message.data(), (int) message.size(), 1).toUpperCase();
}

juce::String ListFixture::dumpHex (const unsigned char* bytes)
{
    return dumpHex (std::vector<int> (bytes, bytes + 32));
}

std::vector<int> ListFixture::deviceRow (int row)
{
    std::vector<int> bytes;
    for (int j = 0; j < 32; ++j)
        bytes.push_back (m_ram->getProgParam (row, j));
    return bytes;
}

std::vector<int> ListFixture::factoryRow (int row)
{
    std::vector<int> bytes;
    for (int j = 0; j < 32; ++j)
        bytes.push_back (m_rom->getProgParam (row, j));
    return bytes;
}

juce::Image ListFixture::snapshot (juce::Component& c)
{
    // Painting can change state, such as m_bSelShown, so a first pass runs and the second one is
    // returned.
    c.createComponentSnapshot (c.getLocalBounds());
    return c.createComponentSnapshot (c.getLocalBounds());
}

// Paints one cell over black and returns the pixel with the highest sum of red, green and blue,
// which is the text at its most solid. The rightmost pixel column is left out, and a cell that
// draws nothing gives black.
juce::Colour ListFixture::textColour (juce::TableListBoxModel& model, int row, int columnId, bool selected)
{
    juce::Image image (juce::Image::ARGB, 60, 14, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        model.paintCell (g, row, columnId, 60, 14, selected);
    }
    juce::Colour best = juce::Colours::black;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth() - 1; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() + c.getGreen() + c.getBlue() > best.getRed() + best.getGreen() + best.getBlue())
                best = c;
        }
    return best;
}
