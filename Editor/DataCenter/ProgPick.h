#pragma once

class CProgParamColumn;

// What picking a row of either program list does besides its own steps:
// the row into the edit buffer, and the program-picked notification.
class ProgPick
{
public:
    // Loads a row into the edit buffer.
    static void loadEditBuf (CProgParamColumn& record);
    static void sendProgPicked();

private:
    ProgPick() = delete;
};
