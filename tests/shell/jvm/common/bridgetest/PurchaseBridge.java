package bridgetest;

import com.moravel.tiddok.Bomb;
import com.moravel.tiddok.NativeProbe;

/**
 * A purchase end to end: the request reaches the Java stand-in through paymsg, which reports
 * success from a Java thread of its own through the real result entry; the game applies it
 * on its next frame (never on that thread), credits the bundle, reports the sale once with
 * its price from the pay configuration, and a repeated report credits nothing.
 * Runs after the logic start, with pay configuration 3 chosen.
 */
final class PurchaseBridge {
    private PurchaseBridge() {}

    static void run(Checks c) throws InterruptedException {
        NativeProbe.runFrames(5);  // a scene is on stage
        Bomb.calls.clear();
        NativeProbe.takeLog();
        final int coins = NativeProbe.coins();
        final int[] tools = new int[6];
        for (int t = 0; t < 6; ++t) tools[t] = NativeProbe.toolCount(t);

        Bomb.answerPayments = 1;
        NativeProbe.requestShopItem(9);
        Bomb.payer.join();
        c.equal(1, NativeProbe.pendingKind(), "pending purchase after the request");
        c.calls(Bomb.calls, "bundle request", "paymsg|3-K9|3000|k9", "callumeng|event20",
                "callumengs|shop10Button|1|tool_use");
        c.equal(coins, NativeProbe.coins(), "nothing credited on the payment thread");
        NativeProbe.runFrames(1);
        c.equal(coins + 30000, NativeProbe.coins(), "bundle coins after the next frame");
        for (int t = 0; t < 6; ++t) c.equal(tools[t] + 2, NativeProbe.toolCount(t), "bundle uses of tool " + t);
        c.calls(Bomb.calls, "the sale is reported once", "umengBuy|shop10|1|30");
        c.equal(0, NativeProbe.pendingKind(), "the pending purchase is spent");
        String[] log = NativeProbe.takeLog();
        c.check(java.util.Arrays.asList(log).contains("buyed success ! "), "success logged");

        // The payment service reports the same success a second time.
        Thread again = new Thread(() -> Bomb.getpay(1), "payment-service");
        again.start();
        again.join();
        NativeProbe.runFrames(1);
        c.equal(coins + 30000, NativeProbe.coins(), "a repeated report credits nothing");
        for (int t = 0; t < 6; ++t) c.equal(tools[t] + 2, NativeProbe.toolCount(t), "no more uses of tool " + t);
        c.calls(Bomb.calls, "a repeated report reports no sale");
        Bomb.answerPayments = null;
        NativeProbe.takeLog();
    }
}
