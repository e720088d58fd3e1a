package com.moravel.tiddok;

import java.util.ArrayList;
import java.util.List;

/** Test stand-in for the app's Java side: records every call the library makes. */
public final class Bomb {
    private Bomb() {}

    public static final List<String> calls = new ArrayList<>();

    /** When set, every payment is answered with this result from a thread of its own, as a
     *  payment service does; the thread is left in {@link #payer}. */
    public static volatile Integer answerPayments = null;
    public static volatile Thread payer = null;
    /** When set, every payment is answered with this result at once, from inside paymsg on
     *  the calling thread, as a payment service that needs no dialog may do. */
    public static volatile Integer answerAtOnce = null;

    public static void callumeng(String name) { calls.add("callumeng|" + name); }

    public static void callumeng(String name, String[] texts) {
        calls.add("callumengs|" + name + "|" + texts.length + "|" + String.join("|", texts));
    }

    public static void umengBuy(String item, int count, int price) {
        calls.add("umengBuy|" + item + "|" + count + "|" + price);
    }

    public static void umengstartLevel(String level) { calls.add("umengstartLevel|" + level); }
    public static void umengfinishLevel(String level) { calls.add("umengfinishLevel|" + level); }
    public static void umengfailLevel(String level) {
        calls.add("umengfailLevel|" + level);
        if (level.equals("throw")) throw new IllegalStateException("thrown by the Java side");
    }

    public static void paymsg(String code, String price, String key) {
        calls.add("paymsg|" + code + "|" + price + "|" + key);
        final Integer now = answerAtOnce;
        if (now != null) getpay(now);
        final Integer result = answerPayments;
        if (result != null) {
            payer = new Thread(() -> getpay(result), "payment-service");
            payer.start();
        }
    }

    public static native void getpayType(int n);
    public static native void getpay(int result);
    public static native void handleOnWindowFocusChanged(boolean hasFocus);
    public static native void onGameQuit();
}
