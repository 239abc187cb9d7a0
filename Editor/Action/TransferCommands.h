#pragma once

class ActionManager;

// Write Current Program..., Transmit All, Receive All and the quit request,
// on behalf of the ActionManager whose lists and quit flag they use; and what
// the user is told when a transfer is stopped. Message thread only.
class TransferCommands
{
public:
    static void askWriteCurProg (ActionManager& actions);
    static void executeWriteCurProg (ActionManager& actions);
    // True when the transmit started.
    static bool executeTxProg (ActionManager& actions, bool confirm, bool changedOnly);
    static void executeRxProg (ActionManager& actions);
    // The Receive question; true on OK.
    static bool confirmReceive();
    static bool executeQuit (ActionManager& actions);

    // A transfer the unit stopped answering has ended without its last reply: a
    // quit that waited for it is dropped, and the warning says so.
    static void transferStopped (ActionManager& actions, bool receiving, int atProgram);

private:
    TransferCommands() = delete;
};
