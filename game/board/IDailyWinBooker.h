// What the board asks when a daily game is won: book the chosen day in the daily records. The
// keeper of those records (a higher folder) registers itself here while it lives.
#pragma once

class IDailyWinBooker {
public:
    virtual ~IDailyWinBooker() = default;
    virtual void BookDailyWin() = 0;

    static inline IDailyWinBooker* current = nullptr;
};
