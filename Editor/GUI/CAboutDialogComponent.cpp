#include "CAboutDialogComponent.h"

CAboutDialogComponent::CAboutDialogComponent()
{
    setSize (480, 200);
}

CAboutDialogComponent::~CAboutDialogComponent() = default;
