#pragma once

#include "MidiInPort.h"
#include "MidiOutPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

// The system's way to the MIDI ports. The application uses the framework's
// ports; tests install a virtual backend. Message thread only.
class MidiPortBackend
{
public:
    virtual ~MidiPortBackend() = default;

    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;
    // Position of the system's default port in the lists above, -1 when there is none.
    virtual int getDefaultInputIndex() = 0;
    virtual int getDefaultOutputIndex() = 0;

    // A new port the caller owns, or null (also for a position outside the list).
    // The callback is not owned and must outlive the port.
    virtual MidiInPort* openInput (int index, juce::MidiInputCallback* callback) = 0;
    virtual MidiOutPort* openOutput (int index) = 0;

    // The backend in use: the framework's unless one was installed.
    static MidiPortBackend& get();
    // Installs a backend (not owned); null restores the framework's.
    static void install (MidiPortBackend* backend);
};
