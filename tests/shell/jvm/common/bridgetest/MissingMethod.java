package bridgetest;

import com.moravel.tiddok.Bomb;
import com.moravel.tiddok.NativeProbe;

/** A Java side without "umengBuy": that call does nothing, the others still work. */
final class MissingMethod {
    private MissingMethod() {}

    static void run(Checks c) {
        NativeProbe.umengBuy("shop1", 1, 6);
        NativeProbe.umengBuy("fast1", 1, 12);
        c.calls(Bomb.calls, "umengBuy without the method");
        c.log("umengBuy without the method", "umeng_buy shop1", "umeng_buy fast1");
        NativeProbe.callumeng("event16");
        NativeProbe.umengstartLevel("level1");
        c.calls(Bomb.calls, "calls after a failed lookup", "callumeng|event16", "umengstartLevel|level1");
        c.log("calls after a failed lookup", "umeng event16", "umeng", "umeng_startLevel level1", "umeng");
    }
}
