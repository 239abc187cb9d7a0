/*
 * Turns a named resource file into raw bytes, an image or an XML element. Both decoders ask for
 * the size first, grow one shared buffer to fit, read into it and decode only the bytes counted,
 * so each load overwrites the one before. The buffer outlives the loads and goes with the object.
 */
#include "CVMXResource.h"

#include "CVMXResourceLocator.h"

#include <limits>

CVMXResource::CVMXResource()
{
    m_pLocalizableStrings = LoadXml ("LocalizableStrings", "xml");
}

CVMXResource::~CVMXResource()
{
    delete m_pLocalizableStrings;
    DisposeBuffer();
}

int CVMXResource::Load (const juce::String& name, const juce::String& extension,
                        unsigned char* buffer, int bufferSize, int* size)
{
    int fileSize = -1;
    int bytesRead = 0;

    const juce::File file = CVMXResourceLocator::locate (name, extension);
    if (file != juce::File())
    {
        const juce::int64 length = file.getSize();
        // A file too long for an int leaves fileSize at -1, so it is reported like an absent one
        // and never read.
        if (length <= (juce::int64) std::numeric_limits<int>::max())
            fileSize = (int) length;
    }

    if (fileSize > 0 && buffer != nullptr && bufferSize > 0)
    {
        juce::FileInputStream in (file);
        const int wanted = juce::jmin (fileSize, bufferSize);
        // One read may bring less than asked, so the next continues behind it: of 100 bytes
        // wanted, 60, then 40. An early end or an error leaves the shorter count.
        while (in.openedOk() && bytesRead < wanted)
        {
            const int got = in.read (buffer + bytesRead, wanted - bytesRead);
            if (got <= 0)
                break;
            bytesRead += got;
        }
    }

    if (size != nullptr)
        *size = fileSize;
    return bytesRead;
}

int CVMXResource::loadIntoBuffer (const juce::String& name, const juce::String& extension)
{
    int size = 0;
    // With a null buffer this call only asks for the size.
    Load (name, extension, nullptr, 0, &size);
    if (size <= 0)
        return 0;

    AllocateBuffer (size);
    return Load (name, extension, m_pBuffer, size, nullptr);
}

juce::Image* CVMXResource::LoadImage (const juce::String& name, const juce::String& extension)
{
    // Only the bytes that arrived are decoded, should the file have shrunk meanwhile.
    const int bytesRead = loadIntoBuffer (name, extension);
    if (bytesRead <= 0)
        return nullptr;

    const juce::Image image = juce::ImageFileFormat::loadFrom (m_pBuffer, (size_t) bytesRead);
    return image.isValid() ? new juce::Image (image) : nullptr;
}

juce::XmlElement* CVMXResource::LoadXml (const juce::String& name, const juce::String& extension)
{
    const int bytesRead = loadIntoBuffer (name, extension);
    if (bytesRead <= 0)
        return nullptr;

    juce::XmlDocument document (juce::String::fromUTF8 (reinterpret_cast<const char*> (m_pBuffer), bytesRead));
    return document.getDocumentElement().release();
}

void CVMXResource::AllocateBuffer (int size)
{
    // A 500-byte buffer also serves a 300-byte request, so m_iBufferSize says nothing about the
    // length of the loaded data.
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
    // Without the zero, the next AllocateBuffer could return early and leave the pointer null.
    m_iBufferSize = 0;
}
