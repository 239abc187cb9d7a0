// Draws the application's four images into a folder:
//   DrawArtwork <folder>
// ZREditorBG.png and ZRLibBG.png (800 x 603, drawn at (0, -3) behind the
// pages), ZRlumoKnob.png (a strip of 31 knob frames of 41 x 41) and
// ZRlumoAbout.png (478 x 198, drawn at (1, 1) in the About dialog).
// Flat colours, opaque backgrounds and the row filter keep the files small and
// fast to decode: the program decodes every image on every paint.

#include <juce_gui_basics/juce_gui_basics.h>

#include <png.h>

#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

namespace
{
    // The pages are drawn 3 pixels above the panels: image y = panel y + 3.
    constexpr int kOffsetY = 3;

    const juce::Colour pageColour (0xff151b24);
    const juce::Colour headerColour (0xff1d2631);
    const juce::Colour accentColour (0xff2a8f9d);
    const juce::Colour frameFill (0xff222c38);
    const juce::Colour frameLine (0xff3f5064);
    const juce::Colour fieldFill (0xff0d1218);
    const juce::Colour quietText (0xff8fa0b3);
    const juce::Colour brightText (0xffe4eaf0);

    juce::Font font (float height, bool bold)
    {
        return juce::Font ("Liberation Sans", height, bold ? juce::Font::bold : juce::Font::plain);
    }

    // A rectangle given in panel coordinates, in image coordinates.
    juce::Rectangle<float> onPage (int x, int y, int w, int h)
    {
        return juce::Rectangle<int> (x, y + kOffsetY, w, h).toFloat();
    }

    void drawFrame (juce::Graphics& g, juce::Rectangle<float> r)
    {
        g.setColour (frameFill);
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (frameLine);
        g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
    }

    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r)
    {
        g.setColour (quietText);
        g.setFont (font (11.0f, true));
        g.drawText (text, r, juce::Justification::centredLeft, false);
    }

    // What both pages share: the header with the program's name, the
    // program-name strip's field and the two page tabs.
    void drawPageFrame (juce::Graphics& g, bool editorPageShown)
    {
        g.fillAll (pageColour);

        g.setColour (headerColour);
        g.fillRect (0, 0, 800, 124);
        g.setColour (accentColour);
        g.fillRect (0, 124, 800, 2);

        g.setColour (brightText);
        g.setFont (font (26.0f, true));
        g.drawText ("lumo & quado", juce::Rectangle<int> (470, 44, 300, 30), juce::Justification::centredLeft, false);
        g.setColour (quietText);
        g.setFont (font (12.0f, true));
        g.drawText ("T A L I S M A    S O U N D E D I T O R", juce::Rectangle<int> (472, 74, 300, 18),
                    juce::Justification::centredLeft, false);

        // The program-name strip: number, name, category.
        const auto strip = onPage (136, 46, 290, 40);
        g.setColour (fieldFill);
        g.fillRoundedRectangle (strip, 3.0f);
        g.setColour (juce::Colour (0xff1c2835));
        g.fillRect (strip.withWidth (52.0f).reduced (1.0f));
        g.setColour (frameLine);
        g.drawRoundedRectangle (strip.reduced (0.5f), 3.0f, 1.0f);
        g.drawVerticalLine ((int) strip.getX() + 52, strip.getY() + 4.0f, strip.getBottom() - 4.0f);
        g.drawVerticalLine ((int) strip.getX() + 239, strip.getY() + 4.0f, strip.getBottom() - 4.0f);

        // The page tabs, behind the two transparent page buttons.
        const struct { int x; const char* label; bool active; } tabs[] = {
            { 122, "EDITOR", editorPageShown },
            { 336, "LIBRARIAN", ! editorPageShown },
        };
        for (const auto& tab : tabs)
        {
            const auto r = onPage (tab.x, 135, 197, 52).reduced (2.0f, 4.0f);
            g.setColour (tab.active ? accentColour : juce::Colour (0xff27313e));
            g.fillRoundedRectangle (r, 6.0f);
            g.setColour (tab.active ? juce::Colour (0xff7fd3dc) : frameLine);
            g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
            g.setColour (tab.active ? juce::Colours::white : quietText);
            g.setFont (font (17.0f, true));
            g.drawText (tab.label, r, juce::Justification::centred, false);
        }
        g.setColour (frameLine);
        g.fillRect (0, 135 + kOffsetY + 52, 800, 1);
    }

    juce::Image drawLibrarianPage()
    {
        juce::Image image (juce::Image::RGB, 800, 603, true);
        juce::Graphics g (image);
        drawPageFrame (g, false);

        const struct { int x; const char* caption; } lists[] = {
            { 86, "UNIT PROGRAMS" },
            { 361, "FACTORY & LIBRARY FILES" },
        };
        for (const auto& list : lists)
        {
            drawCaption (g, list.caption, onPage (list.x + 2, 193, 260, 16));
            drawFrame (g, onPage (list.x, 210, 265, 316).expanded (4.0f));
        }

        // The four buttons: the two file buttons above the rule, the two transfers below.
        drawCaption (g, "LIBRARY", onPage (634, 312, 90, 16));
        drawFrame (g, onPage (640, 336, 80, 174).expanded (8.0f));
        g.setColour (frameLine);
        g.fillRect (640, 422 + kOffsetY, 80, 1);
        return image;
    }

    juce::Image drawEditorPage()
    {
        juce::Image image (juce::Image::RGB, 800, 603, true);
        juce::Graphics g (image);
        drawPageFrame (g, true);

        // One frame per block, around its switch, type list, knobs and value fields.
        const juce::Rectangle<int> blocks[] = {
            { 78, 198, 128, 162 },    // dynamics
            { 236, 198, 302, 162 },   // amp
            { 574, 198, 140, 162 },   // cabinet
            { 78, 381, 132, 162 },    // modulation
            { 226, 381, 156, 162 },   // delay
            { 404, 381, 124, 162 },   // reverb
            { 552, 381, 180, 162 },   // noise reduction and level
        };
        for (const auto& b : blocks)
            drawFrame (g, onPage (b.getX(), b.getY(), b.getWidth(), b.getHeight()));

        // The last block has no switch: its heading stands where the others have theirs.
        g.setColour (quietText);
        g.setFont (font (12.0f, true));
        g.drawText ("OUTPUT", onPage (552, 386, 180, 16), juce::Justification::centred, false);
        return image;
    }

    juce::Image drawKnobStrip()
    {
        constexpr int frames = 31;
        constexpr int size = 41;
        // Opaque, on the fill of the editor's block frames, where every knob stands:
        // an opaque strip decodes and draws faster, twelve times in every paint.
        juce::Image image (juce::Image::RGB, size, size * frames, true);
        juce::Graphics g (image);
        g.fillAll (frameFill);

        const float start = -0.75f * juce::MathConstants<float>::pi;
        const float sweep = 1.5f * juce::MathConstants<float>::pi;

        for (int n = 0; n < frames; ++n)
        {
            const float cx = size * 0.5f;
            const float cy = (float) (size * n) + size * 0.5f;
            const float angle = start + sweep * (float) n / (float) (frames - 1);

            g.setColour (juce::Colour (0xff0b0f14));
            g.fillEllipse (cx - 19.5f, cy - 19.5f, 39.0f, 39.0f);

            juce::Path track;
            track.addCentredArc (cx, cy, 16.5f, 16.5f, 0.0f, start, start + sweep, true);
            g.setColour (juce::Colour (0xff33404f));
            g.strokePath (track, juce::PathStrokeType (3.0f));

            if (n > 0)
            {
                juce::Path lit;
                lit.addCentredArc (cx, cy, 16.5f, 16.5f, 0.0f, start, angle, true);
                g.setColour (juce::Colour (0xff4fc8d6));
                g.strokePath (lit, juce::PathStrokeType (3.0f));
            }

            g.setColour (juce::Colour (0xff3b4757));
            g.fillEllipse (cx - 13.0f, cy - 13.0f, 26.0f, 26.0f);
            g.setColour (juce::Colour (0xff5a6a7e));
            g.drawEllipse (cx - 13.0f, cy - 13.0f, 26.0f, 26.0f, 1.0f);

            const juce::Point<float> centre (cx, cy);
            const juce::Line<float> pointer (centre.getPointOnCircumference (3.0f, angle),
                                             centre.getPointOnCircumference (12.0f, angle));
            g.setColour (juce::Colour (0xfff4f4f4));
            g.drawLine (pointer, 2.5f);
        }
        return image;
    }

    juce::Image drawAboutPicture()
    {
        juce::Image image (juce::Image::RGB, 478, 198, true);
        juce::Graphics g (image);
        g.fillAll (pageColour);

        g.setColour (headerColour);
        g.fillRect (250, 0, 228, 198);
        g.setColour (accentColour);
        g.fillRect (248, 0, 2, 198);

        // A large knob scale as the emblem.
        const juce::Point<float> centre (364.0f, 88.0f);
        const float start = -0.75f * juce::MathConstants<float>::pi;
        const float sweep = 1.5f * juce::MathConstants<float>::pi;
        for (int i = 0; i <= 20; ++i)
        {
            const float a = start + sweep * (float) i / 20.0f;
            const float inner = (i % 5 == 0) ? 44.0f : 50.0f;
            g.setColour (i <= 14 ? juce::Colour (0xff4fc8d6) : frameLine);
            g.drawLine (juce::Line<float> (centre.getPointOnCircumference (inner, a),
                                           centre.getPointOnCircumference (58.0f, a)), 3.0f);
        }
        g.setColour (juce::Colour (0xff3b4757));
        g.fillEllipse (centre.x - 34.0f, centre.y - 34.0f, 68.0f, 68.0f);
        g.setColour (juce::Colour (0xff5a6a7e));
        g.drawEllipse (centre.x - 34.0f, centre.y - 34.0f, 68.0f, 68.0f, 1.5f);
        const float pointerAngle = start + sweep * 0.7f;
        g.setColour (juce::Colour (0xfff4f4f4));
        g.drawLine (juce::Line<float> (centre.getPointOnCircumference (8.0f, pointerAngle),
                                       centre.getPointOnCircumference (30.0f, pointerAngle)), 5.0f);

        g.setColour (brightText);
        g.setFont (font (20.0f, true));
        g.drawText ("lumo & quado", juce::Rectangle<int> (254, 152, 220, 24), juce::Justification::centred, false);
        g.setColour (quietText);
        g.setFont (font (11.0f, true));
        g.drawText ("S O U N D E D I T O R", juce::Rectangle<int> (254, 174, 220, 16), juce::Justification::centred, false);

        // A quiet rule between the program's lines and the unit's lines at the left.
        g.setColour (frameLine);
        g.fillRect (16, 100, 210, 1);
        return image;
    }

    // Written with libpng itself rather than the framework's writer, to leave
    // the rows unfiltered: flat rows of repeated pixels then decode about twice
    // as fast as the output of the adaptive filters, and the files are smaller.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        const bool alpha = image.hasAlphaChannel();
        const int channels = alpha ? 4 : 3;
        const int width = image.getWidth();
        const int height = image.getHeight();

        std::vector<png_byte> pixels ((size_t) (width * height * channels));
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto c = data.getPixelColour (x, y);   // not premultiplied
                auto* p = &pixels[(size_t) ((y * width + x) * channels)];
                p[0] = c.getRed();
                p[1] = c.getGreen();
                p[2] = c.getBlue();
                if (alpha)
                    p[3] = c.getAlpha();
            }

        FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
        bool ok = out != nullptr;
        png_structp png = ok ? png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
        png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;
        ok = info != nullptr;
        if (ok && setjmp (png_jmpbuf (png)) == 0)
        {
            png_init_io (png, out);
            png_set_IHDR (png, info, (png_uint_32) width, (png_uint_32) height, 8,
                          alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                          PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
            png_set_compression_level (png, 9);
            png_write_info (png, info);
            for (int y = 0; y < height; ++y)
                png_write_row (png, &pixels[(size_t) (y * width * channels)]);
            png_write_end (png, info);
        }
        else
        {
            ok = false;
        }
        if (png != nullptr)
            png_destroy_write_struct (&png, info != nullptr ? &info : nullptr);
        if (out != nullptr)
            ok = std::fclose (out) == 0 && ok;

        std::cout << file.getFullPathName() << (ok ? "" : ": not written") << "\n";
        return ok;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: DrawArtwork <folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    bool ok = writePng (drawEditorPage(), folder.getChildFile ("ZREditorBG.png"));
    ok = writePng (drawLibrarianPage(), folder.getChildFile ("ZRLibBG.png")) && ok;
    ok = writePng (drawKnobStrip(), folder.getChildFile ("ZRlumoKnob.png")) && ok;
    ok = writePng (drawAboutPicture(), folder.getChildFile ("ZRlumoAbout.png")) && ok;
    return ok ? 0 : 1;
}
