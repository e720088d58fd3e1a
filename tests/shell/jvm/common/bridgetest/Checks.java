package bridgetest;

import com.moravel.tiddok.NativeProbe;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Collects failed expectations; the run fails at the end when there is any. */
final class Checks {
    private final List<String> failures = new ArrayList<>();

    void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    <T> void equal(T expected, T actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    /** The library's log lines since the last look, exactly. */
    void log(String what, String... expected) {
        equal(Arrays.asList(expected), Arrays.asList(NativeProbe.takeLog()), what + " (log)");
    }

    /** The calls recorded by the Java side since the last look, exactly; forgets them. */
    void calls(List<String> recorded, String what, String... expected) {
        equal(Arrays.asList(expected), new ArrayList<>(recorded), what + " (calls)");
        recorded.clear();
    }

    int finish(String mode) {
        for (String f : failures) System.err.println("FAIL [" + mode + "] " + f);
        if (failures.isEmpty()) System.out.println("bridge test " + mode + ": all checks passed");
        return failures.isEmpty() ? 0 : 1;
    }
}
