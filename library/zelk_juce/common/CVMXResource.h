#pragma once

#include "CVMXSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Loads the application's resources by name and extension. Message thread only:
// the shared buffer has no lock.
class CVMXResource : public CVMXSingleton<CVMXResource>
{
public:
    CVMXResource();
    ~CVMXResource() override;

    // A new image decoded from the resource, or null; the caller deletes it.
    juce::Image* LoadImage (const juce::String& name, const juce::String& extension);
    // A new document element parsed from the resource, or null; the caller deletes it.
    juce::XmlElement* LoadXml (const juce::String& name, const juce::String& extension);
    // Reads up to bufferSize bytes of the resource into buffer and answers the
    // number read; stores the resource's size, or -1 when it is not there.
    int Load (const juce::String& name, const juce::String& extension, unsigned char* buffer, int bufferSize, int* size);

    // Grows the shared buffer to at least size bytes (old contents lost); never shrinks it.
    void AllocateBuffer (int size);
    void DisposeBuffer();

    juce::XmlElement* m_pLocalizableStrings = nullptr;   // owned
    unsigned char* m_pBuffer = nullptr;                  // owned
    int m_iBufferSize = 0;

private:
    // Both reads of LoadImage and LoadXml: the bytes read into the shared buffer, 0 for none.
    int loadIntoBuffer (const juce::String& name, const juce::String& extension);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVMXResource)
};
