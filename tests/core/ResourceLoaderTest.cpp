/*
 * Checks the counted singleton, the resource loader and the locator that decides which folders are
 * searched. The fixture copies good files to a temporary folder and points the locator there; this
 * setting is shared by the whole process, so it is reset afterwards. Loader calls use the folder
 * set at that time, so a test may switch it while a loader lives. Load reports size -1 for a
 * resource that is not found and 0 for an empty one, while LoadImage and LoadXml answer failure
 * with null. Loading goes through one buffer that grows but does not shrink until it is disposed
 * of.
 */
#include "CVMXResource.h"
#include "CVMXResourceLocator.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Only the "good" folder is copied for each test; "broken" is used where it lies.
    const juce::File kFixtures = juce::File (SOUNDEDITOR_TEST_FIXTURES).getChildFile ("resources");

    // A singleton of its own, so that the counts are not shared with the application's loader.
    class CountedThing : public CVMXSingleton<CountedThing>
    {
    public:
        CountedThing() { ++alive; }
        ~CountedThing() override { --alive; }
        // Live objects, counted apart from the references in sm_iRefCount, so a leak or an early
        // delete shows.
        static int alive;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CountedThing)
    };
    int CountedThing::alive = 0;

    // Writes a PNG of noise, which compresses badly, so a larger side gives a larger file.
    juce::int64 writeNoisePng (const juce::File& file, int side)
    {
        juce::Image image (juce::Image::ARGB, side, side, true);
        // Seeded with the side, so the same image and file size come out on every run.
        juce::Random random (side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

        // juce::FileOutputStream appends to an existing file, so an old one has to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        // The stream is still open here; without the flush the size could miss buffered bytes.
        out.flush();
        return file.getSize();
    }

    class ResourceLoaderTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("ResourceLoaderTest_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "");
            ASSERT_TRUE (kFixtures.getChildFile ("good").copyDirectoryTo (dir));
            CVMXResourceLocator::setSearchFolder (dir);
        }

        void TearDown() override
        {
            // An empty File brings back the default folders, so later tests do not search a
            // deleted one.
            CVMXResourceLocator::setSearchFolder ({});
            dir.deleteRecursively();
        }

        juce::File dir;
    };
}

TEST (ResourceSingleton, CountsReferencesAndDeletesWithTheLast)
{
    // Two calls give one object and a count of 2. The first destroy only lowers the count to 1,
    // the second deletes the object.
    CountedThing* first = CVMXSingleton<CountedThing>::CreateInstance();
    CountedThing* second = CVMXSingleton<CountedThing>::CreateInstance();
    EXPECT_EQ (first, second);
    EXPECT_EQ (2, CVMXSingleton<CountedThing>::sm_iRefCount);
    EXPECT_EQ (1, CountedThing::alive);

    CVMXSingleton<CountedThing>::DestroyInstance();
    EXPECT_EQ (first, CVMXSingleton<CountedThing>::sm_pInstance);
    EXPECT_EQ (1, CountedThing::alive);

    CVMXSingleton<CountedThing>::DestroyInstance();
    EXPECT_EQ (nullptr, CVMXSingleton<CountedThing>::sm_pInstance);
    EXPECT_EQ (0, CVMXSingleton<CountedThing>::sm_iRefCount);
    EXPECT_EQ (0, CountedThing::alive);

    // A surplus destroy must leave the count at 0; at -1, the next reference would be counted as
    // 0.
    CVMXSingleton<CountedThing>::DestroyInstance();
    EXPECT_EQ (0, CVMXSingleton<CountedThing>::sm_iRefCount);

    // After the last reference a new instance is made.
    EXPECT_NE (nullptr, CVMXSingleton<CountedThing>::CreateInstance());
    EXPECT_EQ (1, CountedThing::alive);
    CVMXSingleton<CountedThing>::DestroyInstance();
}

TEST_F (ResourceLoaderTest, ConstructorLoadsTheStringsDocument)
{
    CVMXResource loader;
    ASSERT_NE (nullptr, loader.m_pLocalizableStrings);
    EXPECT_TRUE (loader.m_pLocalizableStrings->hasTagName ("LocalizableStrings"));
}

TEST_F (ResourceLoaderTest, MissingOrBrokenStringsDocumentLeavesNullAndALoaderThatWorks)
{
    const juce::File folders[] = { kFixtures.getChildFile ("broken"), dir.getChildFile ("no such folder") };
    for (const auto& folder : folders)
    {
        SCOPED_TRACE (folder.getFullPathName());
        CVMXResourceLocator::setSearchFolder (folder);
        CVMXResource loader;
        EXPECT_EQ (nullptr, loader.m_pLocalizableStrings);

        // The member stays null after the failed construction, but LoadXml looks in the folder set
        // now and succeeds.
        CVMXResourceLocator::setSearchFolder (dir);
        std::unique_ptr<juce::XmlElement> xml (loader.LoadXml ("LocalizableStrings", "xml"));
        EXPECT_NE (nullptr, xml);
    }
}

TEST_F (ResourceLoaderTest, ShippedStringsDocumentParses)
{
    // Uses the resources in the source tree instead of the fixture copy, so a mistake in the real
    // document fails here.
    CVMXResourceLocator::setSearchFolder (juce::File (SOUNDEDITOR_SOURCE_DIR).getChildFile ("resources"));
    CVMXResource loader;
    ASSERT_NE (nullptr, loader.m_pLocalizableStrings);
    EXPECT_TRUE (loader.m_pLocalizableStrings->hasTagName ("LocalizableStrings"));
}

TEST_F (ResourceLoaderTest, LoadReportsTheSizeAndReadsAtMostTheBuffer)
{
    CVMXResource loader;
    const juce::File file = dir.getChildFile ("LocalizableStrings.xml");
    const juce::String text = file.loadFileAsString();
    const int fileSize = (int) file.getSize();

    unsigned char buffer[16];
    std::memset (buffer, 0xEE, sizeof (buffer));
    int size = 0;
    // The return value is the number of bytes read, at most the buffer size, while the size
    // argument gets the full file size.
    EXPECT_EQ (10, loader.Load ("LocalizableStrings", "xml", buffer, 10, &size));
    EXPECT_EQ (fileSize, size);
    // Ten characters match ten bytes only as long as the document starts with plain ASCII.
    EXPECT_EQ (text.substring (0, 10), juce::String::fromUTF8 (reinterpret_cast<const char*> (buffer), 10));
    // The first byte past the given length must be untouched.
    EXPECT_EQ (0xEE, buffer[10]);

    // No buffer, or one of negative size: only the size is learned.
    size = 0;
    EXPECT_EQ (0, loader.Load ("LocalizableStrings", "xml", nullptr, 0, &size));
    EXPECT_EQ (fileSize, size);
    std::memset (buffer, 0xEE, sizeof (buffer));
    // The size pointer may be null when the caller does not need the size.
    EXPECT_EQ (0, loader.Load ("LocalizableStrings", "xml", buffer, -1, nullptr));
    EXPECT_EQ (0xEE, buffer[0]);

    // Starts at 5 so that the 0 for an empty file must really have been written.
    size = 5;
    EXPECT_EQ (0, loader.Load ("Empty", "png", buffer, 16, &size));
    EXPECT_EQ (0, size);
}

// Nothing outside the resource folder is reachable, whatever the name holds.
TEST_F (ResourceLoaderTest, MissingResourcesAndEscapingNamesHaveSizeMinusOne)
{
    ASSERT_TRUE (dir.getChildFile ("sub").createDirectory().wasOk());
    ASSERT_TRUE (dir.getChildFile ("sub/Inner.xml").replaceWithText ("<a/>"));
    // The parent folder does hold LocalizableStrings.xml, so an escaping "../" name would find a
    // real file if it were let through.
    CVMXResourceLocator::setSearchFolder (dir.getChildFile ("sub"));

    // With an empty extension the name is used as it is, without a dot added, so "Inner.xml" is
    // found.
    const char* names[][2] = {
        { "Missing", "png" },
        { "Inner", "png" },                          // wrong extension
        { "../LocalizableStrings", "xml" },
        { "..", "" },
        { "LocalizableStrings", "xml/../x" },
        { "sub/Inner", "xml" },
        { "Inner.xml", "" },                         // found: the plain file name is allowed
        { "~", "" },
        { "", "xml" },
        { "", "" },
    };
    CVMXResource loader;
    for (const auto& n : names)
    {
        // The one findable file holds "<a/>", hence 4 bytes; the others must give size -1 and read
        // nothing.
        const bool shouldFind = juce::String (n[0]) == "Inner.xml";
        unsigned char buffer[8] = {};
        int size = 0;
        const int read = loader.Load (n[0], n[1], buffer, 8, &size);
        EXPECT_EQ (shouldFind ? 4 : -1, size) << n[0] << " . " << n[1];
        EXPECT_EQ (shouldFind ? 4 : 0, read) << n[0] << " . " << n[1];
    }

    // A folder is no resource either.
    CVMXResourceLocator::setSearchFolder (dir);
    // The folder "sub" does exist here, so -1 comes from its being a folder, not from a missing
    // path.
    int size = 0;
    EXPECT_EQ (0, loader.Load ("sub", "", nullptr, 0, &size));
    EXPECT_EQ (-1, size);
}

TEST_F (ResourceLoaderTest, ImagesThatAreMissingEmptyOrBrokenGiveNull)
{
    CVMXResource loader;
    // The constructor has already loaded the strings document, so the buffer is emptied to give
    // the checks below a known start.
    loader.DisposeBuffer();

    for (const char* name : { "Missing", "Empty" })
    {
        // Neither a missing nor an empty resource may allocate the buffer.
        EXPECT_EQ (nullptr, loader.LoadImage (name, "png")) << name;
        EXPECT_EQ (nullptr, loader.m_pBuffer) << name;
        EXPECT_EQ (0, loader.m_iBufferSize) << name;
    }

    // These files fail in different ways: no bytes at all, no file, or bytes that cannot be
    // decoded or parsed. The caller sees null each time.
    EXPECT_EQ (nullptr, loader.LoadImage ("Broken", "png"));
    EXPECT_EQ (nullptr, loader.LoadXml ("Empty", "xml"));
    EXPECT_EQ (nullptr, loader.LoadXml ("Missing", "xml"));
    EXPECT_EQ (nullptr, loader.LoadXml ("Broken", "png"));
}

TEST_F (ResourceLoaderTest, ImageDecodesAndTheBufferGrowsOnlyForLargerResources)
{
    const juce::int64 largeSize = writeNoisePng (dir.getChildFile ("Large.png"), 32);
    const juce::int64 smallSize = writeNoisePng (dir.getChildFile ("Small.png"), 4);
    const juce::int64 hugeSize = writeNoisePng (dir.getChildFile ("Huge.png"), 64);
    // The buffer checks below rest on this order of sizes.
    ASSERT_LT (smallSize, largeSize);
    ASSERT_LT (largeSize, hugeSize);

    CVMXResource loader;

    std::unique_ptr<juce::Image> large (loader.LoadImage ("Large", "png"));
    ASSERT_NE (nullptr, large);
    EXPECT_EQ (32, large->getWidth());
    // Holds only if nothing loaded earlier, such as the strings document, needed a larger buffer
    // than Large.png.
    EXPECT_EQ (largeSize, loader.m_iBufferSize);
    const unsigned char* buffer = loader.m_pBuffer;

    // The smaller file is read into the existing buffer: same address, same size. Its picture must
    // still be decoded from its own bytes, not from what Large left behind.
    std::unique_ptr<juce::Image> small (loader.LoadImage ("Small", "png"));
    ASSERT_NE (nullptr, small);
    EXPECT_EQ (4, small->getHeight());
    EXPECT_EQ (buffer, loader.m_pBuffer);
    EXPECT_EQ (largeSize, loader.m_iBufferSize);

    std::unique_ptr<juce::Image> huge (loader.LoadImage ("Huge", "png"));
    ASSERT_NE (nullptr, huge);
    EXPECT_EQ (64, huge->getWidth());
    EXPECT_EQ (hugeSize, loader.m_iBufferSize);

    // The decoded pixels are those written.
    juce::Image reference = juce::ImageFileFormat::loadFrom (dir.getChildFile ("Small.png"));
    EXPECT_EQ (reference.getPixelAt (3, 2), small->getPixelAt (3, 2));
}

TEST_F (ResourceLoaderTest, AllocateBufferNeverShrinksAndDisposeEmpties)
{
    CVMXResource loader;
    loader.DisposeBuffer();

    loader.AllocateBuffer (100);
    const unsigned char* first = loader.m_pBuffer;
    ASSERT_NE (nullptr, first);
    EXPECT_EQ (100, loader.m_iBufferSize);

    // A smaller and an equal request both keep the same block; only more than 100 allocates again.
    loader.AllocateBuffer (50);
    loader.AllocateBuffer (100);
    EXPECT_EQ (first, loader.m_pBuffer);
    EXPECT_EQ (100, loader.m_iBufferSize);

    // Growth is to exactly the size asked for. The old pointer must not be used after this call.
    loader.AllocateBuffer (101);
    EXPECT_EQ (101, loader.m_iBufferSize);

    loader.DisposeBuffer();
    EXPECT_EQ (nullptr, loader.m_pBuffer);
    EXPECT_EQ (0, loader.m_iBufferSize);
    // Disposing of an empty buffer is allowed and changes nothing.
    loader.DisposeBuffer();
    EXPECT_EQ (0, loader.m_iBufferSize);
}

TEST (ResourceLocator, DefaultFoldersAreBesideTheProgramThenTheDataFolder)
{
    // Clears any folder set by a test, so that the default list is returned.
    CVMXResourceLocator::setSearchFolder ({});
    const auto folders = CVMXResourceLocator::getSearchFolders();
    const auto programFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    ASSERT_EQ (3, folders.size());
    // The order of the list matters: the folder beside the program comes before the shared ones.
    EXPECT_EQ (programFolder.getChildFile ("Resources"), folders[0]);
    EXPECT_EQ (programFolder.getParentDirectory().getChildFile ("share/soundeditor"), folders[1]);
    EXPECT_EQ (juce::File (SOUNDEDITOR_DATA_DIR), folders[2]);
}

TEST (ResourceLocator, AnInstalledProgramLooksInTheDataFolderOfItsOwnPrefix)
{
    // The folders follow from the path alone: the program's folder is /opt/elsewhere/bin, and the
    // shared data lies one level up under /opt/elsewhere. The built-in data folder stays last,
    // wherever the program is.
    const auto folders = CVMXResourceLocator::searchFoldersFor (juce::File ("/opt/elsewhere/bin/SoundEditor"));
    ASSERT_EQ (3, folders.size());
    EXPECT_EQ (juce::File ("/opt/elsewhere/bin/Resources"), folders[0]);
    EXPECT_EQ (juce::File ("/opt/elsewhere/share/soundeditor"), folders[1]);
    EXPECT_EQ (juce::File (SOUNDEDITOR_DATA_DIR), folders[2]);
}
