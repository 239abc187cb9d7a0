/*
 * Checks what the panel's own paint() draws, pixel by pixel, without its child controls. A test
 * puts an amp type into byte 13 of the edit buffer, paints the panel into an image and compares
 * that with a reference drawn here from tables of caption boxes. A temporary resource folder
 * decides whether a background image is found, and it has to be in place before the panel is
 * painted. The helpers share one image size, 800 x 600, so coordinates mean the same in the panel,
 * the reference and the tables.
 */
#include "EditorFixture.h"

#include "CVMXResource.h"
#include "CVMXResourceLocator.h"
#include "DataCenter.h"
#include "EditParamComponent.h"

#include <vector>

namespace
{
    using P = EditParamComponent;

    struct Box
    {
        const char* text;
        float fontHeight;
        juce::Rectangle<int> bounds;
    };

    const std::vector<Box> kStandard = {
        { "GAIN", 12.0f, { 250, 262, 52, 16 } }, { "TREBLE", 12.0f, { 322, 262, 52, 16 } },
        { "MIDDLE", 12.0f, { 393, 262, 52, 16 } }, { "BASS", 12.0f, { 462, 262, 52, 16 } } };
    // Only the first box differs from the standard set, a fact the end of the caption test relies
    // on when it expects the second box to match exactly.
    const std::vector<Box> kMidFrequency = {
        { "MIDFREQ", 12.0f, { 250, 262, 52, 16 } }, { "TREBLE", 12.0f, { 322, 262, 52, 16 } },
        { "MIDDLE", 12.0f, { 393, 262, 52, 16 } }, { "BASS", 12.0f, { 462, 262, 52, 16 } } };
    const std::vector<Box> kSynth = {
        { "THRESHOLD", 11.6f, { 240, 262, 68, 16 } }, { "OSC TYPE", 11.6f, { 318, 262, 60, 16 } },
        { " VCF ", 11.6f, { 390, 262, 60, 16 } }, { "SYN LEVEL", 11.6f, { 460, 262, 68, 16 } } };
    const std::vector<Box> kFixed = {
        { "NR", 15.0f, { 566, 404, 48, 18 } }, { "LEVEL", 15.0f, { 660, 404, 48, 18 } },
        { "FX LEVEL", 12.0f, { 236, 444, 56, 16 } }, { "TIME", 12.0f, { 310, 444, 52, 16 } } };

    struct SetCase { int ampType; P::CaptionSet set; const std::vector<Box>* boxes; };
    // The types sit on both sides of each boundary: 14 and 15, 21 and 22, then 24, 25 and 26
    // around the single synth type. 200 stands for values far beyond the list.
    const SetCase kSetCases[] = {
        { 14, P::CaptionSet::standard, &kStandard },
        { 15, P::CaptionSet::midFrequency, &kMidFrequency },
        { 21, P::CaptionSet::midFrequency, &kMidFrequency },
        { 22, P::CaptionSet::standard, &kStandard },
        { 24, P::CaptionSet::standard, &kStandard },
        { 25, P::CaptionSet::synth, &kSynth },
        { 26, P::CaptionSet::standard, &kStandard },
        { 200, P::CaptionSet::standard, &kStandard },
    };

    // The captions alone, each as a user would see it in its box.
    juce::Image expectedCaptions (const std::vector<Box>& amp)
    {
        // The image starts fully transparent, so alpha 0 later means "no caption here". Font
        // height, colour, centring and the shortening of long text must equal the panel's own
        // drawing, because the tests allow no differing pixel.
        juce::Image image (juce::Image::ARGB, 800, 600, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::beige);
        for (const auto* boxes : { &amp, &kFixed })
            for (const auto& b : *boxes)
            {
                g.setFont (juce::Font (b.fontHeight));
                g.drawText (b.text, b.bounds, juce::Justification::centred, true);
            }
        return image;
    }

    juce::Image paintPanel (P& panel)
    {
        juce::Image image (juce::Image::ARGB, 800, 600, true);
        juce::Graphics g (image);
        // Calling paint() directly leaves out the child components, which would otherwise cover
        // parts of the image.
        panel.paint (g);
        return image;
    }

    // The area must lie inside both images, as BitmapData does no bounds checking. An RGB image
    // can be compared with an ARGB one, since its pixels read as opaque.
    int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += da.getPixelColour (x, y) != db.getPixelColour (x, y) ? 1 : 0;
        return n;
    }

    int inkedPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        const juce::Image::BitmapData d (image, juce::Image::BitmapData::readOnly);
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += d.getPixelColour (x, y).getAlpha() != 0 ? 1 : 0;
        return n;
    }

    // A resource folder of our own for the loader, emptied at the end.
    class ResourceFolder
    {
    public:
        ResourceFolder()
        {
            m_folder.createDirectory();
            CVMXResourceLocator::setSearchFolder (m_folder);
            CVMXSingleton<CVMXResource>::CreateInstance();
        }
        ~ResourceFolder()
        {
            // Undoes the constructor in reverse: the instance goes first, then the search path,
            // and the folder is deleted only when neither refers to it any more.
            CVMXSingleton<CVMXResource>::DestroyInstance();
            CVMXResourceLocator::setSearchFolder (juce::File());
            m_folder.deleteRecursively();
        }
        void write (const juce::String& name, const juce::Image& image)
        {
            // FileOutputStream appends to an existing file, so a name can be written only once per
            // folder. A failed ASSERT here leaves this method but not the calling test, which runs
            // on already marked as failed.
            juce::FileOutputStream out (m_folder.getChildFile (name + ".png"));
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }

    private:
        // Must stay declared before m_folder, whose initialiser reads it. TemporaryFile only picks
        // an unused name, which the constructor then turns into a directory.
        juce::TemporaryFile m_temp;
        juce::File m_folder { m_temp.getFile() };

        JUCE_DECLARE_NON_COPYABLE (ResourceFolder)
    };
}

TEST (EditorCaptions, SetChosenByTheAmpTypesLowByte)
{
    for (const auto& c : kSetCases)
        EXPECT_EQ (c.set, P::captionSetFor (c.ampType)) << c.ampType;
    // 256 + 25 = 281 has the low byte 25. In the next line -256 + 15 = -241 has the low byte 15,
    // which a signed remainder would miss.
    EXPECT_EQ (P::CaptionSet::synth, P::captionSetFor (256 + 25));
    EXPECT_EQ (P::CaptionSet::midFrequency, P::captionSetFor (-256 + 15));
    EXPECT_EQ (P::CaptionSet::standard, P::captionSetFor (255));
}

using EditorPaint = EditorFixture;

// Without "ZREditorBG" the panel paints exactly its captions and nothing else.
TEST_F (EditorPaint, CaptionsFollowTheAmpTypeRegionByRegion)
{
    ResourceFolder resources;
    for (const auto& c : kSetCases)
    {
        SCOPED_TRACE (c.ampType);
        dc().getEditBuf()[13] = (unsigned char) c.ampType;
        const auto painted = paintPanel (*m_panel);
        const auto expected = expectedCaptions (*c.boxes);

        for (const auto* boxes : { c.boxes, &kFixed })
            for (const auto& b : *boxes)
            {
                SCOPED_TRACE (b.text);
                // Two empty boxes would also compare as equal, so the caption must first have left
                // some ink.
                EXPECT_GT (inkedPixels (painted, b.bounds), 20);
                EXPECT_EQ (0, differingPixels (painted, expected, b.bounds));
            }
        // Covers the space between the boxes too, where stray drawing would go unnoticed by the
        // loop above.
        EXPECT_EQ (0, differingPixels (painted, expected, { 0, 0, 800, 600 }));
    }

    // The comparison sees a wrong caption: the first amp box differs between the three sets.
    dc().getEditBuf()[13] = 14;
    const auto standard = paintPanel (*m_panel);
    dc().getEditBuf()[13] = 15;
    const auto midFrequency = paintPanel (*m_panel);
    dc().getEditBuf()[13] = 25;
    const auto synth = paintPanel (*m_panel);
    EXPECT_GT (differingPixels (standard, midFrequency, kStandard[0].bounds), 20);
    EXPECT_GT (differingPixels (standard, synth, kSynth[0].bounds), 20);
    EXPECT_EQ (0, differingPixels (standard, midFrequency, kStandard[1].bounds));
}

TEST_F (EditorPaint, BackgroundDrawnUnscaledThreeRowsUp)
{
    ResourceFolder resources;
    // 7 colours in stripes, so that an offset or a scaling shows.
    juce::Image background (juce::Image::RGB, 800, 606, false);
    // Red changes by 5 per column and green by 3 per row, wrapping at 256, so a shift of a single
    // pixel already alters the colour. The 606 rows leave three above and three below the 600 that
    // are shown.
    for (int y = 0; y < background.getHeight(); ++y)
        for (int x = 0; x < background.getWidth(); ++x)
            background.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 5), (juce::uint8) (y * 3), (juce::uint8) ((x + y) % 7 * 30)));
    resources.write ("ZREditorBG", background);

    dc().getEditBuf()[13] = 14;
    const auto painted = paintPanel (*m_panel);
    const auto captions = expectedCaptions (kStandard);
    const juce::Image::BitmapData p (painted, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData c (captions, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bg (background, juce::Image::BitmapData::readOnly);
    int compared = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (c.getPixelColour (x, y).getAlpha() == 0)
            {
                // PNG is lossless, so exact equality can be asked for. ASSERT stops at the first
                // mismatch, where EXPECT could report up to 480000 of them.
                ASSERT_EQ (bg.getPixelColour (x, y + 3), p.getPixelColour (x, y)) << x << "," << y;
                ++compared;
            }
    // Makes sure the alpha test did not skip most of the picture. The eight caption boxes cover
    // 6784 pixels together, so at least 480000 - 6784 = 473216 remain to be compared.
    EXPECT_GT (compared, 470000);
    // The captions are drawn over it.
    EXPECT_GT (differingPixels (painted, background.getClippedImage ({ 0, 3, 800, 600 }), kStandard[0].bounds), 20);
}
