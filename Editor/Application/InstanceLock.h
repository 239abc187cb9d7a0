#pragma once

#include <juce_core/juce_core.h>

// One running program per user: an exclusive lock on a file in the user's
// own runtime or cache folder, held until the lock object goes.
class InstanceLock
{
public:
    enum class State
    {
        acquired,       // this process holds the lock
        heldElsewhere,  // another process of this user holds it
        unavailable     // the file cannot be made or locked; nothing is held
    };

    explicit InstanceLock (const juce::File& lockFile);
    ~InstanceLock();

    State getState() const { return m_state; }

    // "soundeditor.lock" in the runtime folder when it is an existing absolute
    // folder; otherwise "soundeditor/instance.lock" in the cache folder (the
    // given one when absolute, else ".cache" in the home folder).
    static juce::File lockFileFor (const juce::String& runtimeDir, const juce::String& cacheHome,
                                   const juce::File& home);
    // lockFileFor with XDG_RUNTIME_DIR, XDG_CACHE_HOME and the home folder.
    static juce::File defaultLockFile();

private:
    int m_fd = -1;
    State m_state = State::unavailable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstanceLock)
};
