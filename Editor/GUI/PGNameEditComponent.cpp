#include "PGNameEditComponent.h"

PGNameEditComponent::PGNameEditComponent()
{
    setSize (294, 40);
}

PGNameEditComponent::~PGNameEditComponent() = default;

void PGNameEditComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
