#pragma once

class CProgParamColumn;

// What picking a row of either program list does besides its own steps:
// the row into the edit buffer, and the program-picked notification.
class ProgPick
{
public:
    // No pick while a bulk transfer runs: the lists take no click and no key
    // then, whatever the panel's enabled state.
    static bool isRefused();

    // Loads a row into the edit buffer: the user's choice, which stands over a
    // transfer's saved edit buffer still waiting to come back.
    static void loadEditBuf (CProgParamColumn& record);
    static void sendProgPicked();

private:
    ProgPick() = delete;
};
