#include "EditParamComponent.h"

EditParamComponent::EditParamComponent()
{
    setSize (800, 600);
}

EditParamComponent::~EditParamComponent() = default;

void EditParamComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
