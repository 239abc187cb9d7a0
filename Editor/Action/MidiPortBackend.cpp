/*
 * Hands out the installed backend if there is one, otherwise a JUCE backend built on the first
 * call that needs it.
 */
#include "MidiPortBackend.h"

#include "JuceMidiPortBackend.h"

namespace
{
    MidiPortBackend* installedBackend = nullptr;
}

MidiPortBackend& MidiPortBackend::get()
{
    if (installedBackend != nullptr)
        return *installedBackend;

    static JuceMidiPortBackend juceBackend;
    return juceBackend;
}

void MidiPortBackend::install (MidiPortBackend* backend)
{
    installedBackend = backend;
}
