#include "CMidiSetupComponent.h"

CMidiSetupComponent::CMidiSetupComponent()
{
    m_ButtonOK = new juce::TextButton ("new button");
    m_ButtonOK->setButtonText ("OK");
    addAndMakeVisible (m_ButtonOK);
    m_ButtonOK->setBounds (114, 124, 96, 24);
    setSize (320, 170);
}

CMidiSetupComponent::~CMidiSetupComponent()
{
    delete m_ButtonOK;
    m_ButtonOK = nullptr;
}

void CMidiSetupComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
}
