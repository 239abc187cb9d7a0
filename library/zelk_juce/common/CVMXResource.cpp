#include "CVMXResource.h"

CVMXResource::CVMXResource() = default;

CVMXResource::~CVMXResource()
{
    delete m_pLocalizableStrings;
    DisposeBuffer();
}

juce::Image* CVMXResource::LoadImage (const juce::String&, const juce::String&) { return nullptr; }
juce::XmlElement* CVMXResource::LoadXml (const juce::String&, const juce::String&) { return nullptr; }

int CVMXResource::Load (const juce::String&, const juce::String&, unsigned char*, int, int* size)
{
    if (size != nullptr)
        *size = -1;
    return 0;
}

void CVMXResource::AllocateBuffer (int size)
{
    if (m_iBufferSize >= size)
        return;
    delete[] m_pBuffer;
    m_pBuffer = new unsigned char[(size_t) size];
    m_iBufferSize = size;
}

void CVMXResource::DisposeBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_iBufferSize = 0;
}
