#pragma once
// The coin balance and the star total in memory, and their storage ("TotalCoins", "TOTALSTAR").
// Every change of the balance changes `coin` and then calls UpCoin. Rewards go through addCoins,
// which stops at the largest balance instead of wrapping round to a negative one.

struct CoinManager {
    static int coin;       // the coin balance
    static int totalStar;  // the star total

    /// coin = stored "TotalCoins" (0 if absent).
    static void GetCoin();
    /// Stores coin as "TotalCoins" and flushes.
    static void UpCoin();
    /// coin += amount, held within 0 and the largest 32-bit balance (no overflow, no debt).
    static void addCoins(int amount);
    /// totalStar = stored "TOTALSTAR".
    static void GetToltalStar();
    /// Stores totalStar as "TOTALSTAR" and flushes.
    static void UpTotalStar();

    static void reset();
};
