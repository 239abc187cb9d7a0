#pragma once

#include "CVMXSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Loads the application's resources by name and extension. Message thread only.
class CVMXResource : public CVMXSingleton<CVMXResource>
{
public:
    CVMXResource();
    ~CVMXResource() override;

    juce::Image* LoadImage (const juce::String& name, const juce::String& extension);
    juce::XmlElement* LoadXml (const juce::String& name, const juce::String& extension);
    int Load (const juce::String& name, const juce::String& extension, unsigned char* buffer, int bufferSize, int* size);

    void AllocateBuffer (int size);
    void DisposeBuffer();

    juce::XmlElement* m_pLocalizableStrings = nullptr;   // owned
    unsigned char* m_pBuffer = nullptr;                  // owned
    int m_iBufferSize = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVMXResource)
};
