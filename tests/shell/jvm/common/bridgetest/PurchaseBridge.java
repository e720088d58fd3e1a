package bridgetest;

import com.moravel.tiddok.Bomb;
import com.moravel.tiddok.NativeProbe;

/**
 * A purchase end to end: the request reaches the Java stand-in through paymsg, which reports
 * success from a Java thread of its own through the real result entry; the game applies it
 * on its next frame (never on that thread), credits the bundle, reports the sale once with
 * its price from the pay configuration, and a repeated report credits nothing. Two purchases
 * that overlap are both credited, each with its goods; a success reported from inside paymsg
 * credits the purchase being made at once.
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

        overlapping(c);
        answeredAtOnce(c);
    }

    /** A second buy before the first result: the payment service answers both, in order. */
    private static void overlapping(Checks c) throws InterruptedException {
        final int coins = NativeProbe.coins();
        NativeProbe.requestShopItem(0);
        NativeProbe.requestShopItem(1);
        c.equal(1, NativeProbe.pendingKind(), "two purchases pending");
        Bomb.calls.clear();
        for (int k = 0; k < 2; ++k) {
            Thread answer = new Thread(() -> Bomb.getpay(1), "payment-service");
            answer.start();
            answer.join();
        }
        NativeProbe.runFrames(1);
        c.equal(coins + 1000 + 3000, NativeProbe.coins(), "both overlapping purchases credited");
        c.calls(Bomb.calls, "each sale reported with its item", "umengBuy|shop1|1|6", "umengBuy|shop2|1|6");
        c.equal(0, NativeProbe.pendingKind(), "nothing left pending");
        NativeProbe.takeLog();
    }

    /** The payment service reports success from inside paymsg, before it returns. */
    private static void answeredAtOnce(Checks c) {
        final int coins = NativeProbe.coins();
        Bomb.answerAtOnce = 1;
        NativeProbe.requestShopItem(2);
        Bomb.answerAtOnce = null;
        c.equal(coins + 7000, NativeProbe.coins(), "a success from inside paymsg credits at once");
        c.calls(Bomb.calls, "the request and its sale", "paymsg|3-K2|1200|k2", "umengBuy|shop3|1|12",
                "callumeng|event14", "callumengs|shop3Button|1|tool_use");
        c.equal(0, NativeProbe.pendingKind(), "the purchase answered at once is spent");
        NativeProbe.takeLog();
    }
}
