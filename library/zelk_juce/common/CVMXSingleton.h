#pragma once

#include <juce_core/juce_core.h>

// A reference-counted single instance of T.
template <class T>
class CVMXSingleton
{
public:
    static T* CreateInstance()
    {
        const juce::ScopedLock sl (sm_mCritical);
        if (sm_pInstance == nullptr && sm_iRefCount == 0)
        {
            sm_pInstance = new T();
            sm_iRefCount = 1;
        }
        else
        {
            ++sm_iRefCount;
        }
        return sm_pInstance;
    }

    static void DestroyInstance()
    {
        const juce::ScopedLock sl (sm_mCritical);
        if (sm_iRefCount <= 0)
            return;
        if (--sm_iRefCount == 0 && sm_pInstance != nullptr)
        {
            delete sm_pInstance;
            sm_pInstance = nullptr;
        }
    }

    // Read without the lock by the paint code, which relies on the
    // application holding one reference for the whole run.
    static T* sm_pInstance;
    static int sm_iRefCount;
    static juce::CriticalSection sm_mCritical;

protected:
    CVMXSingleton() = default;
    virtual ~CVMXSingleton() = default;
};

template <class T> T* CVMXSingleton<T>::sm_pInstance = nullptr;
template <class T> int CVMXSingleton<T>::sm_iRefCount = 0;
template <class T> juce::CriticalSection CVMXSingleton<T>::sm_mCritical;
