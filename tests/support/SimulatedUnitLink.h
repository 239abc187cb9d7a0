#pragma once

#include "SimulatedUnit.h"
#include "VirtualMidiBackend.h"

// Puts a simulated unit behind the virtual ports: what the editor sends on the
// given output reaches the unit, and the unit's messages are injected into the
// given input. Detaches in its destructor; the unit and the backend outlive it.
class SimulatedUnitLink
{
public:
    SimulatedUnitLink (SimulatedUnit& unit, VirtualMidiBackend& backend, int output = 0, int input = 0);
    ~SimulatedUnitLink();

private:
    SimulatedUnit& m_unit;             // not owned; outlives the link
    VirtualMidiBackend& m_backend;     // not owned; outlives the link

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedUnitLink)
};
