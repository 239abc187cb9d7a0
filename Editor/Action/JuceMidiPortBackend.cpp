#include "JuceMidiPortBackend.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

namespace
{
   #if JUCE_LINUX
    void quietAlsaError (const char*, int, const char*, int, const char*, ...) {}
   #endif

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (auto& d : devices)
            names.add (d.name);
        return names;
    }

    int indexOf (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::MidiDeviceInfo& wanted)
    {
        for (int i = 0; i < devices.size(); ++i)
            if (devices.getReference (i).identifier == wanted.identifier)
                return i;
        return -1;
    }

    class JuceInPort : public MidiInPort
    {
    public:
        explicit JuceInPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
        void start() override { input->start(); }
        void stop() override { input->stop(); }
        juce::String getName() const override { return input->getName(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    class JuceOutPort : public MidiOutPort
    {
    public:
        explicit JuceOutPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}
        void sendMessageNow (const juce::MidiMessage& m) override { output->sendMessageNow (m); }
        juce::String getName() const override { return output->getName(); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
}

JuceMidiPortBackend::JuceMidiPortBackend()
{
   #if JUCE_LINUX
    snd_lib_error_set_handler (quietAlsaError);
   #endif
}

juce::StringArray JuceMidiPortBackend::getInputNames()
{
    return namesOf (juce::MidiInput::getAvailableDevices());
}

juce::StringArray JuceMidiPortBackend::getOutputNames()
{
    return namesOf (juce::MidiOutput::getAvailableDevices());
}

int JuceMidiPortBackend::getDefaultInputIndex()
{
    return indexOf (juce::MidiInput::getAvailableDevices(), juce::MidiInput::getDefaultDevice());
}

int JuceMidiPortBackend::getDefaultOutputIndex()
{
    return indexOf (juce::MidiOutput::getAvailableDevices(), juce::MidiOutput::getDefaultDevice());
}

MidiInPort* JuceMidiPortBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    auto devices = juce::MidiInput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    auto input = juce::MidiInput::openDevice (devices.getReference (index).identifier, callback);
    return input != nullptr ? new JuceInPort (std::move (input)) : nullptr;
}

MidiOutPort* JuceMidiPortBackend::openOutput (int index)
{
    auto devices = juce::MidiOutput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    auto output = juce::MidiOutput::openDevice (devices.getReference (index).identifier);
    return output != nullptr ? new JuceOutPort (std::move (output)) : nullptr;
}
