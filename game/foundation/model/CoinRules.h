// The coin balance's one rule: whatever is added or taken, the balance stays between 0 and the
// largest int. Every change of COIN goes through it (the data store's ChangeCoins).
#pragma once

struct CoinStep {
    int value = 0;
    bool clamped = false;  // the change would have left the range
};

// The balance after `change`: below 0 it stays at 0, past the largest int it stays there.
CoinStep CoinsAfter(int balance, long long change);
