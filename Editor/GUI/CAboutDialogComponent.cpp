/*
 * Shows a box with a picture, four labels and an OK button; one table of label rows drives their
 * creation, layout and deletion. Painting also pulls the connection state and the unit's version
 * from the data model into the labels, so the dialog needs no listener on that model. OK and
 * Escape both end in close().
 */
#include "CAboutDialogComponent.h"

#include "Application.h"
#include "CVMXResource.h"
#include "DataCenter.h"
#include "DialogOkButton.h"
#include "HostAccess.h"

#include <memory>
#include <utility>

namespace
{
    constexpr int kFadeOutMs = 250;
    constexpr int kOkBounds[] = { 60, 156, 100, 24 };

    struct LabelRow
    {
        // A pointer to member, so that one loop can create, place and delete whichever label the
        // row names.
        juce::Label* CAboutDialogComponent::*field;
        const char* name;
        const char* text;
        int x, y, w, h;
        float fontHeight;
    };

    // In the order they are created.
    const LabelRow kLabels[] = {
        { &CAboutDialogComponent::m_LabelTitle, "labelTitle", "TALISMA lumo & quado SoundEditor", 16, 16, 224, 24, 17.0f },
        { &CAboutDialogComponent::m_LabelVersion, "labelVersion", "version 0.00", 16, 40, 112, 24, 16.0f },
        { &CAboutDialogComponent::m_LabelConnection, "labelConnection", "Status : Not Connected", 16, 120, 204, 24, 15.0f },
        { &CAboutDialogComponent::m_LabelUnitVersion, "labelVersion", "ZR lumo : version 0.00", 16, 64, 180, 24, 15.0f },
    };

    juce::String unitVersionText (const DataCenter* dc)
    {
        if (dc == nullptr || ! dc->m_bConnected)
            return "Target : version -.--";

        const char* prefix = dc->m_ucModel == 8   ? "TALISMA quado : version "
                             : dc->m_ucModel == 0 ? "TALISMA lumo : version "
                                                  : "Target : version ";
        // Minor numbers of 100 or more carry into the major part: 1 and 5 give 105 and "1.05",
        // while 1 and 120 give 220 and "2.20".
        const int v = dc->m_iVersionMajor * 100 + dc->m_iVersionMinor;
        return prefix + juce::String::formatted ("%01d", v / 100) + "." + juce::String::formatted ("%02d", v % 100);
    }
}

CAboutDialogComponent::CAboutDialogComponent()
{
    m_ButtonOK = DialogOkButton::create (*this);

    for (auto& row : kLabels)
    {
        auto* label = new juce::Label (row.name, row.text);
        this->*row.field = label;
        addAndMakeVisible (label);
        label->setFont (juce::Font ("Arial", row.fontHeight, juce::Font::plain));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    }

    // Runs resized() at once, which dereferences the button and every label, so it has to follow
    // their creation.
    setSize (480, 200);
}

CAboutDialogComponent::~CAboutDialogComponent()
{
    delete std::exchange (m_ButtonOK, nullptr);
    for (auto& row : kLabels)
        delete std::exchange (this->*row.field, nullptr);
}

void CAboutDialogComponent::paint (juce::Graphics& g)
{
    auto* loader = CVMXSingleton<CVMXResource>::sm_pInstance;
    std::unique_ptr<juce::Image> picture (loader != nullptr ? loader->LoadImage ("ZRlumoAbout", "png") : nullptr);
    if (picture != nullptr)
        g.drawImageAt (*picture, 1, 1);

    const auto* dc = HostAccess::dataCenter();
    const bool connected = dc != nullptr && dc->m_bConnected;
    // A Label ignores a text it already shows, so setting it from paint() does not start an
    // endless chain of repaints.
    m_LabelConnection->setText (connected ? "Target : Connected" : "Target : Not Connected", juce::sendNotification);
    m_LabelVersion->setText (juce::String ("version ") + Application::kApplicationVersion, juce::sendNotification);
    m_LabelUnitVersion->setText (unitVersionText (dc), juce::sendNotification);
}

bool CAboutDialogComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
        close();
    // Reported as unused even after Escape, so JUCE goes on to offer the key to other handlers.
    return false;
}

void CAboutDialogComponent::resized()
{
    m_ButtonOK->setBounds (kOkBounds[0], kOkBounds[1], kOkBounds[2], kOkBounds[3]);
    for (auto& row : kLabels)
        (this->*row.field)->setBounds (row.x, row.y, row.w, row.h);
}

void CAboutDialogComponent::buttonClicked (juce::Button* button)
{
    if (button == m_ButtonOK)
        close();
}

void CAboutDialogComponent::close()
{
    // The animator fades a snapshot and hides the dialog itself at once, so the modal state can
    // end without waiting for the fade.
    juce::Desktop::getInstance().getAnimator().fadeOut (this, kFadeOutMs);
    exitModalState (0);
}
