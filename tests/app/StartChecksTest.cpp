/*
 * Checks where the instance lock file is placed, who holds it when two ask for it, and what is
 * said when no X11 display can be used. The lock tests pass folders below a temporary one as
 * runtime, cache and home folder, so the user's own settings play no part. Constructing an
 * InstanceLock tries to take the lock, getState tells the outcome and destruction gives it back,
 * so the lifetimes of the objects are the order being tested.
 */
#include "DisplayCheck.h"
#include "InstanceLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
    class LockFolders : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // createTempFile only picks an unused name; the folder itself is made by the next
            // line.
            root = juce::File::createTempFile ("instance-lock");
            ASSERT_TRUE (root.createDirectory());
        }

        void TearDown() override { root.deleteRecursively(); }

        juce::File root;
    };

    enum class Runtime { unset, missing, existing };

    struct LockPlaceCase
    {
        const char* what;
        Runtime runtime;          // "run" below the test folder
        const char* cacheHome;    // "" unset; an absolute one is "cache" below the test folder
        const char* expected;     // below the test folder
    };

    // An existing runtime folder wins, then an absolute cache folder, then .cache in the home.
    // With the runtime folder at the missing "gone" and the cache at "cache", the file is
    // cache/soundeditor/instance.lock.
    const LockPlaceCase lockPlaceCases[] = {
        { "runtime folder", Runtime::existing, "", "run/soundeditor.lock" },
        { "runtime folder before the cache folder", Runtime::existing, "cache", "run/soundeditor.lock" },
        { "runtime folder missing: the cache folder", Runtime::missing, "cache", "cache/soundeditor/instance.lock" },
        { "no runtime folder, no cache folder: the home's .cache", Runtime::unset, "",
          "home/.cache/soundeditor/instance.lock" },
        { "a relative cache folder is not taken", Runtime::unset, "relative/cache",
          "home/.cache/soundeditor/instance.lock" },
    };
}

TEST_F (LockFolders, TheLockLivesInTheUsersRuntimeOrCacheFolder)
{
    // Neither "gone" nor "cache" is made here: a runtime folder counts only if it exists, a cache
    // folder need not exist yet.
    ASSERT_TRUE (root.getChildFile ("run").createDirectory());
    for (const auto& c : lockPlaceCases)
    {
        SCOPED_TRACE (c.what);
        const juce::String runtime = c.runtime == Runtime::unset    ? juce::String()
                                   : c.runtime == Runtime::existing ? root.getChildFile ("run").getFullPathName()
                                                                    : root.getChildFile ("gone").getFullPathName();
        const juce::String cacheText (c.cacheHome);
        const juce::String cache = cacheText == "cache" ? root.getChildFile ("cache").getFullPathName() : cacheText;

        EXPECT_EQ (root.getChildFile (c.expected), InstanceLock::lockFileFor (runtime, cache, root.getChildFile ("home")));
    }
}

TEST_F (LockFolders, ASecondLockOfOneUserIsHeldElsewhereUntilTheFirstGoes)
{
    const auto file = InstanceLock::lockFileFor ({}, {}, root.getChildFile ("home"));

    auto first = std::make_unique<InstanceLock> (file);
    ASSERT_EQ (InstanceLock::State::acquired, first->getState());
    struct stat folderStatus {};
    ASSERT_EQ (0, stat (file.getParentDirectory().getFullPathName().toRawUTF8(), &folderStatus));
    // The mask drops the file type bits. 0700 leaves the folder to its owner alone.
    EXPECT_EQ (0700u, folderStatus.st_mode & 0777u);

    {
        // Both locks live in one process, so a kind of lock owned by the process, such as a POSIX
        // fcntl record lock, would not keep them apart.
        const InstanceLock second (file);
        EXPECT_EQ (InstanceLock::State::heldElsewhere, second.getState());
    }
    // The end of the refused lock must not release the one still held.
    EXPECT_EQ (InstanceLock::State::acquired, first->getState());

    first.reset();
    const InstanceLock third (file);
    EXPECT_EQ (InstanceLock::State::acquired, third.getState());
}

TEST_F (LockFolders, TwoUsersEachHoldTheirOwnLock)
{
    const InstanceLock a (InstanceLock::lockFileFor ({}, {}, root.getChildFile ("alice")));
    const InstanceLock b (InstanceLock::lockFileFor ({}, {}, root.getChildFile ("bob")));
    EXPECT_EQ (InstanceLock::State::acquired, a.getState());
    EXPECT_EQ (InstanceLock::State::acquired, b.getState());
}

TEST_F (LockFolders, ALockThatCannotBeMadeHoldsNothing)
{
    // The cache folder would have to be made inside a plain file.
    const auto plainFile = root.getChildFile ("home");
    ASSERT_TRUE (plainFile.replaceWithText ("not a folder"));
    const InstanceLock lock (InstanceLock::lockFileFor ({}, {}, plainFile));
    // Unlike heldElsewhere, this state does not mean that another instance is running.
    EXPECT_EQ (InstanceLock::State::unavailable, lock.getState());
}

TEST (DisplayCheck, SaysWhyThereIsNoDisplay)
{
    struct Case { const char* display; const char* says; };
    // A null pointer stands for an unset variable and gets the same text as an empty one. The last
    // case relies on no X server answering at display 12345.
    const Case cases[] = {
        { nullptr, "but DISPLAY is not set." },
        { "", "but DISPLAY is not set." },
        { ":12345", "but the display \":12345\" (DISPLAY) cannot be reached." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.display == nullptr ? "unset" : c.display);
        const auto text = DisplayCheck::problem (c.display);
        EXPECT_TRUE (text.startsWith ("TALISMA lumo & quado SoundEditor needs a graphical display (X11)")) << text;
        EXPECT_TRUE (text.endsWith (c.says)) << text;
        EXPECT_FALSE (text.containsChar ('\n'));
    }
}
