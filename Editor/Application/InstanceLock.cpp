/*
 * Opens one lock file and takes an exclusive flock on it without waiting; the open descriptor
 * holds the lock for as long as the object lives. The outcome is settled in the constructor:
 * m_state starts as unavailable, and an early return leaves it so with m_fd at -1.
 */
#include "InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock (const juce::File& lockFile)
{
    const auto folder = lockFile.getParentDirectory();
    if (! folder.isDirectory())
    {
        if (! folder.createDirectory())
            return;
        // Only a folder made here is narrowed to its owner; an existing one keeps its permissions.
        chmod (folder.getFullPathName().toRawUTF8(), 0700);
    }

    // O_CLOEXEC matters because a child program that inherited the descriptor would keep the lock
    // alive after this process ends. O_NOFOLLOW makes the open fail if the file is a symbolic
    // link.
    m_fd = open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;

    // flock, unlike fcntl locks, also keeps two opens within one process apart.
    int result;
    do
        result = flock (m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);

    if (result == 0)
    {
        m_state = State::acquired;
        return;
    }

    // errno must be read before close, which may change it.
    m_state = errno == EWOULDBLOCK ? State::heldElsewhere : State::unavailable;
    close (m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock()
{
    // Closing the file releases the lock; the file stays for the next start.
    if (m_fd >= 0)
        close (m_fd);
}

juce::File InstanceLock::lockFileFor (const juce::String& runtimeDir, const juce::String& cacheHome,
                                      const juce::File& home)
{
    // An empty or relative runtimeDir falls through to the cache folder.
    if (juce::File::isAbsolutePath (runtimeDir) && juce::File (runtimeDir).isDirectory())
        return juce::File (runtimeDir).getChildFile ("soundeditor.lock");

    const juce::File cache = juce::File::isAbsolutePath (cacheHome) ? juce::File (cacheHome)
                                                                    : home.getChildFile (".cache");
    return cache.getChildFile ("soundeditor").getChildFile ("instance.lock");
}

juce::File InstanceLock::defaultLockFile()
{
    return lockFileFor (juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {}),
                        juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {}),
                        juce::File::getSpecialLocation (juce::File::userHomeDirectory));
}
