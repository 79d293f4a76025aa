package org.pathfork.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.pathfork.GameLibrary;
import org.pathfork.HostActivity;

/**
 * The game's library in a Java program, loaded the way the phone's activity loads it: the host
 * class hears every call the game makes, with its arguments, and getNotification answers with
 * the player's setting, before, during and after a run of the game.
 *
 * <p>Arguments: the game's package folder, a work folder (emptied first). Exit status 1 and a
 * line per failed check when anything is wrong.
 */
public final class PhoneLibraryTest {
  private static final String SHARE_URL = "https://pathfork.example/share?tag=pathfork&言=中文";
  private static final List<String> failures = new ArrayList<>();

  private PhoneLibraryTest() {}

  public static void main(String[] args) throws IOException {
    Path packageDir = Paths.get(args[0]);
    Path work = Paths.get(args[1]);
    emptyFolder(work);
    RecordingServices host = new RecordingServices();
    HostActivity.install(host);

    check(HostActivity.pushWanted(), "the host's default before the library is loaded");
    GameLibrary.load();
    check(HostActivity.getNotification(), "a game that has read no store wants notifications");

    // The title, its settings pop-up, the push switch turned off.
    Path firstTrace = run(packageDir, work, "first", "wait 1", "tap 273 131", "wait 1",
        "tap 225 304", "wait 1", "quit");
    checkSameCalls(host, firstTrace);
    checkEqual(host.calls.subList(0, Math.min(5, host.calls.size())),
        List.of(List.of("hideAdIconBanner"), List.of("trackView", "title_imp"),
            List.of("trackMbgad", "title_imp", "", ""), List.of("showOverlayAd"),
            List.of("showAdIconBanner")),
        "the title's first calls");
    checkEqual(host.pushAnswers, List.of(true), "getNotification at the title's view");
    check(!HostActivity.getNotification(), "getNotification after the player turned push off");

    // Again on the same store: the setting the player left; the shares from the title, the
    // LINE one without its picture.
    host.clear();
    Path secondTrace = run(packageDir, work, "second", "wait 1", "tap 198 131", "wait 1",
        "tap 122 131", "wait 1", "quit");
    checkSameCalls(host, secondTrace);
    checkEqual(host.pushAnswers, List.of(false), "getNotification at the second title's view");
    List<String> line = firstCall(host, "postLine");
    List<String> twitter = firstCall(host, "postTwitterWithImage");
    check(line.size() == 3 && line.get(2).equals(SHARE_URL), "LINE gets a text and the link: " + line);
    check(line.size() == 3 && line.get(1).codePoints().anyMatch(c -> c > 0x4e00),
        "the shared text arrives as Chinese: " + line);
    check(twitter.size() == 4 && twitter.get(3).equals("sns_title.png"),
        "Twitter gets the text, the link and the picture: " + twitter);

    HostActivity.install(null);
    if (failures.isEmpty()) {
      System.out.println("PhoneLibraryTest: all checks passed");
      return;
    }
    failures.forEach(failure -> System.out.println("FAILED: " + failure));
    System.exit(1);
  }

  private static Path run(Path packageDir, Path work, String name, String... script)
      throws IOException {
    Path input = work.resolve(name + ".txt");
    Path trace = work.resolve(name + ".jsonl");
    Files.write(input, Arrays.asList(script), StandardCharsets.UTF_8);
    String[] arguments = {"--headless", "--scene", "title", "--data-dir",
        work.resolve("data").toString(), "--resources", packageDir.toString(), "--api-base-url",
        "none", "--share-url", SHARE_URL, "--input", input.toString(), "--trace",
        trace.toString()};
    int status = GameLibrary.run(arguments);
    checkEqual(status, 0, "the " + name + " run's exit status");
    return trace;
  }

  // What Java heard is exactly what the game says it sent.
  private static void checkSameCalls(RecordingServices host, Path trace) throws IOException {
    List<List<String>> sent = new ArrayList<>();
    for (Map<String, Object> event : TraceReader.events(trace)) {
      if (!"host".equals(event.get("ev"))) continue;
      List<String> call = new ArrayList<>();
      call.add((String) event.get("method"));
      for (Object arg : (List<?>) event.get("args")) call.add(textOf(arg));
      sent.add(call);
    }
    check(!sent.isEmpty(), trace + " shows no host call");
    checkEqual(host.calls, sent, "the calls Java heard against the trace " + trace);
  }

  private static String textOf(Object traced) {
    if (traced instanceof Double) {
      double number = (Double) traced;
      if (number == Math.rint(number)) return Long.toString((long) number);
    }
    return String.valueOf(traced);
  }

  private static List<String> firstCall(RecordingServices host, String method) {
    return host.calls.stream().filter(call -> call.get(0).equals(method)).findFirst()
        .orElse(List.of());
  }

  private static void emptyFolder(Path folder) throws IOException {
    if (Files.exists(folder)) {
      try (Stream<Path> paths = Files.walk(folder)) {
        for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
          Files.delete(path);
        }
      }
    }
    Files.createDirectories(folder);
  }

  private static void check(boolean holds, String what) {
    if (!holds) failures.add(what);
  }

  private static void checkEqual(Object actual, Object expected, String what) {
    if (!actual.equals(expected)) {
      failures.add(what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }
  }
}
