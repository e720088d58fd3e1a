package bridgetest;

import com.moravel.tiddok.Bomb;
import com.moravel.tiddok.NativeProbe;

/** Every outward call against a complete Java side, and every export. */
final class FullBridge {
    private FullBridge() {}

    static void run(Checks c) throws InterruptedException {
        // Before the Java side chooses a configuration, payments read a.plist.
        c.equal(-1, NativeProbe.payType(), "pay type at start");
        NativeProbe.pay("k0", "v0");
        c.calls(Bomb.calls, "pay from a.plist", "paymsg|A-K0|100|k0");
        c.log("pay from a.plist", "key k0");

        Bomb.getpayType(3);
        c.check(NativeProbe.is3W(), "getpayType marks prices as chosen");
        c.equal(3, NativeProbe.payType(), "pay type after getpayType(3)");
        int[] shop = {6, 6, 12, 29, 19, 0, 1, 0, 8, 30};
        int[] quick = {12, 6, 0, 20};
        String[] lines = new String[14];
        for (int i = 0; i < 10; ++i) {
            c.equal(shop[i], NativeProbe.shopPrice(i), "shop price " + i);
            lines[i] = "p[" + i + "] " + shop[i];
        }
        for (int j = 0; j < 4; ++j) {
            c.equal(quick[j], NativeProbe.quickPrice(j), "quick price " + j);
            lines[10 + j] = "p[" + j + "] " + quick[j];
        }
        c.log("getpayType(3)", lines);

        NativeProbe.pay("k0", "v0");
        NativeProbe.pay("q1", "qv1");
        c.calls(Bomb.calls, "pay from 3.plist", "paymsg|3-K0|600|k0", "paymsg|3-Q1|600|q1");
        c.log("pay from 3.plist", "key k0", "key q1");
        // Pay codes are asset texts: UTF-8 beyond the BMP arrives whole, malformed bytes as U+FFFD.
        NativeProbe.pay("k6", "v6");
        NativeProbe.pay("k7", "v7");
        c.calls(Bomb.calls, "pay codes beyond ASCII", "paymsg|3-K6\uD83D\uDE00|100|k6", "paymsg|3-K7\uFFFD\uFFFD|99|k7");
        NativeProbe.takeLog();
        NativeProbe.pay("k8", "v8");  // 3.plist has no k8
        c.calls(Bomb.calls, "pay with a missing code");
        c.log("pay with a missing code", "pay: 3.plist has no k8 or v8, nothing sent");

        // A configuration chosen before start-up stays in force: a.plist (all 1) is not read.
        NativeProbe.startLogic();
        c.equal(6, NativeProbe.shopPrice(0), "price after the logic start");
        NativeProbe.takeLog();

        NativeProbe.callumeng("event12");
        c.calls(Bomb.calls, "callumeng", "callumeng|event12");
        c.log("callumeng", "umeng event12", "umeng");
        NativeProbe.callumeng("caf\u00e9");
        c.calls(Bomb.calls, "callumeng non-ASCII", "callumeng|caf\u00e9");
        NativeProbe.takeLog();

        NativeProbe.callumengs("level1Suc", new String[] {"tool_use"});
        NativeProbe.callumengs("propsUseEvent", new String[] {"tool_use_2", "stage_7"});
        NativeProbe.callumengs("shop1Button", new String[0]);
        String[] eleven = new String[11];
        for (int i = 0; i < 11; ++i) eleven[i] = "t" + i;
        NativeProbe.callumengs("many", eleven);
        c.calls(Bomb.calls, "callumengs", "callumengs|level1Suc|1|tool_use",
                "callumengs|propsUseEvent|2|tool_use_2|stage_7", "callumengs|shop1Button|0|",
                "callumengs|many|11|" + String.join("|", eleven));
        c.log("callumengs");

        NativeProbe.umengBuy("shop1", 1, 6);
        NativeProbe.umengstartLevel("level3");
        NativeProbe.umengfinishLevel("level3");
        NativeProbe.umengfailLevel("level4");
        c.calls(Bomb.calls, "analytics", "umengBuy|shop1|1|6", "umengstartLevel|level3",
                "umengfinishLevel|level3", "umengfailLevel|level4");
        c.log("analytics", "umeng_buy shop1", "umeng", "umeng_startLevel level3", "umeng",
              "umeng_finishLevel level3", "umeng", "umeng_failLevel level4", "umeng");

        // A Java method that throws: the exception stays on the native side.
        try {
            NativeProbe.umengfailLevel("throw");
            NativeProbe.callumeng("after");
        } catch (RuntimeException e) {
            c.check(false, "exception from the Java side reached the caller: " + e);
        }
        c.calls(Bomb.calls, "after a Java exception", "umengfailLevel|throw", "callumeng|after");
        NativeProbe.takeLog();

        PurchaseBridge.run(c);

        Bomb.getpay(0);
        Bomb.handleOnWindowFocusChanged(false);
        Bomb.handleOnWindowFocusChanged(true);
        Bomb.onGameQuit();
        com.moravel.quellin.Bomb.OnRockShared();
        com.moravel.quellin.Bomb.OnSharedOver();
        c.log("exports", "purchase result 0", "window focus lost",
              "window focus gained", "quit requested");
        c.calls(Bomb.calls, "exports call nothing back");
    }
}
