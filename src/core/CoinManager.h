#pragma once
// The coin balance and the star total in memory, and their storage ("TotalCoins", "TOTALSTAR").
// Every change of the balance changes `coin` and then calls UpCoin.

struct CoinManager {
    static int coin;       // the coin balance
    static int totalStar;  // the star total

    /// coin = stored "TotalCoins" (0 if absent).
    static void GetCoin();
    /// Stores coin as "TotalCoins" and flushes.
    static void UpCoin();
    /// totalStar = stored "TOTALSTAR".
    static void GetToltalStar();
    /// Stores totalStar as "TOTALSTAR" and flushes.
    static void UpTotalStar();

    static void reset();
};
