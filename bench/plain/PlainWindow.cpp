// The baseline of the figures script: a window of the editor's size built on
// the same framework modules, with nothing in it.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class PlainWindow : public juce::DocumentWindow
    {
    public:
        PlainWindow()
            : juce::DocumentWindow ("Plain Window", juce::Colours::white,
                                    juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
        {
            // The framework draws the title bar itself, so its cost is part of the baseline.
            setUsingNativeTitleBar (false);
            setTitleBarHeight (22);
            content.setSize (800, 602);
            // With true the window takes its size from the content, which is why the content is
            // sized first: 602 high plus the 22 of the title bar makes 624, before any border. The
            // centring below reads that size.
            setContentNonOwned (&content, true);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        // Only asks the application to quit. The window is deleted later, in shutdown.
        void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }

    private:
        struct Content : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
        };

        // A member of the window, hence handed over as non-owned, so the window does not delete
        // it.
        Content content;
    };

    class PlainApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "Plain Window"; }
        const juce::String getApplicationVersion() override { return "1.0"; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void initialise (const juce::String&) override { window = std::make_unique<PlainWindow>(); }
        // The window has to go here, while the framework is still running.
        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<PlainWindow> window;
    };
}

START_JUCE_APPLICATION (PlainApplication)
