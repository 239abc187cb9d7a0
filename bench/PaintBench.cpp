// The cost of painting the pages as the window does, with every image read
// and decoded again on every paint.

#include "CVMXResource.h"
#include "CVMXResourceLocator.h"
#include "Host.h"
#include "MainComponent.h"
#include "MidiPortBackend.h"
#include "Pause.h"
#include "Prompt.h"
#include "VirtualMidiBackend.h"
#include "ZRLibComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
    // The root object on virtual ports and the resource loader over the shipped images.
    class PaintSetup
    {
    public:
        // The search folder is set before the loader is created, and the loader exists before the
        // root object. Prompts are answered with 0 at once, so no message box can hold up a run.
        PaintSetup()
        {
            Pause::setHandler ([] (int) {});
            Prompt::setHandler ([] (const Prompt::Request&) { return 0; });
            MidiPortBackend::install (&backend);
            CVMXResourceLocator::setSearchFolder (juce::File (SOUNDEDITOR_SOURCE_DIR).getChildFile ("resources"));
            CVMXSingleton<CVMXResource>::CreateInstance();
            Host::createInstance();
        }

        // Undoes the constructor in exact reverse order.
        ~PaintSetup()
        {
            Host::destroyInstance();
            CVMXSingleton<CVMXResource>::DestroyInstance();
            CVMXResourceLocator::setSearchFolder ({});
            MidiPortBackend::install (nullptr);
            Prompt::setHandler ({});
            Pause::setHandler ({});
        }

        VirtualMidiBackend backend;
    };

    // One full paint of the component and all its children, as the window paints it.
    void paintWhole (benchmark::State& state, juce::Component& c)
    {
        // Sized once from the component, which must therefore have its final size already. The
        // image is cleared here and not between paints, so later paints draw over the earlier
        // ones.
        juce::Image image (juce::Image::RGB, c.getWidth(), c.getHeight(), true);
        for (auto _ : state)
        {
            // A new context for each paint, so no clip or colour is carried over from the one
            // before.
            juce::Graphics g (image);
            c.paintEntireComponent (g, false);
            // Reading a pixel back gives the paint a visible result that the compiler has to keep.
            benchmark::DoNotOptimize (image.getPixelAt (10, 10));
        }
    }

    void LibrarianPagePaint (benchmark::State& state)
    {
        PaintSetup setup;
        auto main = std::make_unique<MainComponent>();
        paintWhole (state, *main->m_pLibComponent);
        // The component must go before setup takes down the root object and the loader.
        main.reset();
    }

    void MainComponentPaint (benchmark::State& state)
    {
        PaintSetup setup;
        auto main = std::make_unique<MainComponent>();
        paintWhole (state, *main);
        main.reset();
    }

    void MainComponentEditorPagePaint (benchmark::State& state)
    {
        PaintSetup setup;
        auto main = std::make_unique<MainComponent>();
        // Switches page by calling the button's handler directly, before the clock starts.
        main->buttonClicked (main->m_ModeButtonEditor);
        paintWhole (state, *main);
        main.reset();
    }

    // Reading and decoding one image alone.
    void ImageDecode (benchmark::State& state, const char* name)
    {
        PaintSetup setup;
        auto* loader = CVMXSingleton<CVMXResource>::sm_pInstance;
        for (auto _ : state)
        {
            // The unique_ptr frees the image within the iteration, so its release is timed along
            // with the decoding.
            std::unique_ptr<juce::Image> image (loader->LoadImage (name, "png"));
            benchmark::DoNotOptimize (image.get());
        }
    }
}

BENCHMARK (LibrarianPagePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (MainComponentPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (MainComponentEditorPagePaint)->Unit (benchmark::kMillisecond);
// The second argument becomes part of the reported name, as in ImageDecode/ZRLibBG, and the third
// is passed on as name.
BENCHMARK_CAPTURE (ImageDecode, ZRLibBG, "ZRLibBG")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ImageDecode, ZREditorBG, "ZREditorBG")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ImageDecode, ZRlumoKnob, "ZRlumoKnob")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ImageDecode, ZRlumoAbout, "ZRlumoAbout")->Unit (benchmark::kMillisecond);
