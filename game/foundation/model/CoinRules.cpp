#include "game/foundation/model/CoinRules.h"

#include <limits>

CoinStep CoinsAfter(int balance, long long change) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    // A change beyond the int range cannot overflow the sum below: it saturates first.
    if (change > 2 * kMax) change = 2 * kMax;
    if (change < -2 * kMax) change = -2 * kMax;
    const long long sum = static_cast<long long>(balance) + change;
    if (sum < 0) return {0, true};
    if (sum > kMax) return {static_cast<int>(kMax), true};
    return {static_cast<int>(sum), false};
}
