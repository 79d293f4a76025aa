package org.pathfork.test;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.TreeSet;
import org.pathfork.PackageUnpacker;

/**
 * The phone's package unpack on the desktop's JVM: a first unpack, one that is current, one
 * for a new version, one interrupted half way, and names that would leave the target. Exits
 * 1 with the failed checks listed.
 */
public final class PackageUnpackerTest {
  private static final List<String> failures = new ArrayList<>();

  /** A package in memory: file paths ("a/b.png") to their text. */
  private static final class MapSource implements PackageUnpacker.Source {
    final Map<String, String> files;
    final String failingPath;
    final Map<String, String[]> extraListings = new TreeMap<>();
    // Answers every path, so a name that is not refused would really be written.
    boolean servesAnything;

    MapSource(Map<String, String> files, String failingPath) {
      this.files = files;
      this.failingPath = failingPath;
    }

    @Override
    public String[] list(String dir) {
      if (extraListings.containsKey(dir)) {
        return extraListings.get(dir);
      }
      String prefix = dir.isEmpty() ? "" : dir + "/";
      TreeSet<String> names = new TreeSet<>();
      for (String path : files.keySet()) {
        if (path.startsWith(prefix)) {
          names.add(path.substring(prefix.length()).split("/")[0]);
        }
      }
      return names.toArray(new String[0]);
    }

    @Override
    public InputStream open(String path) throws IOException {
      if (path.equals(failingPath)) {
        throw new IOException("the storage filled up");
      }
      String text = servesAnything ? "escaped" : files.get(path);
      if (text == null) {
        throw new FileNotFoundException(path);
      }
      return new ByteArrayInputStream(text.getBytes(StandardCharsets.UTF_8));
    }
  }

  private static Map<String, String> packageOf(String... pathsAndTexts) {
    Map<String, String> files = new TreeMap<>();
    for (int i = 0; i < pathsAndTexts.length; i += 2) {
      files.put("Resources/" + pathsAndTexts[i], pathsAndTexts[i + 1]);
    }
    return files;
  }

  private static void check(boolean condition, String what) {
    if (!condition) {
      failures.add(what);
    }
  }

  private static String read(File file) throws IOException {
    return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
  }

  private static boolean unpackFails(MapSource source, String dir, File target) {
    try {
      PackageUnpacker.unpack(source, dir, target, "1");
      return false;
    } catch (IOException expected) {
      return true;
    }
  }

  public static void main(String[] args) throws IOException {
    File root = Files.createTempDirectory("package-unpacker").toFile();
    try {
      run(root);
    } finally {
      deleteAll(root);
    }
    if (!failures.isEmpty()) {
      for (String failure : failures) {
        System.err.println("FAILED: " + failure);
      }
      System.exit(1);
    }
    System.out.println("PackageUnpackerTest: all checks passed");
  }

  private static void run(File root) throws IOException {
    File target = new File(root, "package");
    MapSource first =
        new MapSource(packageOf("start.plist", "start", "pictures/a.png", "A", "old.txt", "gone"), null);

    check(PackageUnpacker.unpack(first, "Resources", target, "1-100"), "a first unpack copies");
    check(read(new File(target, "start.plist")).equals("start"), "a top file is copied");
    check(read(new File(target, "pictures/a.png")).equals("A"), "a nested file is copied");
    check(read(new File(target, PackageUnpacker.STAMP_NAME)).equals("1-100\n"), "the stamp");

    // Current: nothing is copied again (a file changed since stays as it is).
    Files.write(new File(target, "start.plist").toPath(), "kept".getBytes(StandardCharsets.UTF_8));
    check(!PackageUnpacker.unpack(first, "Resources", target, "1-100"), "a current one is kept");
    check(read(new File(target, "start.plist")).equals("kept"), "a current one is not rewritten");

    // A new version replaces the whole tree: what the new package lacks is gone.
    MapSource second = new MapSource(packageOf("start.plist", "two", "pictures/a.png", "B"), null);
    check(PackageUnpacker.unpack(second, "Resources", target, "2-200"), "a new version copies");
    check(read(new File(target, "start.plist")).equals("two"), "a new version's file");
    check(!new File(target, "old.txt").exists(), "a file the new version lacks is removed");

    // Interrupted half way: it throws, the stamp is gone, and the next launch does it again.
    // (The broken copy gets as far as a file the redone one no longer has.)
    MapSource broken =
        new MapSource(
            packageOf("start.plist", "three", "extra/stale.txt", "s", "pictures/a.png", "C"),
            "Resources/start.plist");
    boolean threw = false;
    try {
      PackageUnpacker.unpack(broken, "Resources", target, "3-300");
    } catch (IOException expected) {
      threw = true;
    }
    check(threw, "an interrupted unpack throws");
    check(!new File(target, PackageUnpacker.STAMP_NAME).exists(), "no stamp after an interruption");
    MapSource third = new MapSource(packageOf("start.plist", "three", "pictures/a.png", "C"), null);
    check(PackageUnpacker.unpack(third, "Resources", target, "3-300"), "an interrupted one is redone");
    check(read(new File(target, "start.plist")).equals("three"), "the redone unpack's file");
    check(!new File(target, "extra").exists(), "nothing of the interrupted copy is kept");
    check(!new File(root, "package.partial").exists(), "no half copy is left beside it");

    // Names that would leave the target (from the source's listing, or the folder asked for).
    String[] badNames = {"../escaped.txt", "..", ".", "", "a/b", "..\\up", "nul\0x"};
    for (String bad : badNames) {
      MapSource hostile = new MapSource(packageOf("start.plist", "x"), null);
      hostile.extraListings.put("Resources", new String[] {"start.plist", bad});
      hostile.servesAnything = true;
      File elsewhere = new File(root, "hostile");
      check(unpackFails(hostile, "Resources", elsewhere), "refuses the name \"" + bad + "\"");
      check(!new File(elsewhere, PackageUnpacker.STAMP_NAME).exists(), "no stamp for \"" + bad + "\"");
      check(!new File(root, "escaped.txt").exists(), "nothing written outside for \"" + bad + "\"");
    }
    String[] badFolders = {"../Resources", "/Resources", "Resources/", "a//b"};
    for (String bad : badFolders) {
      MapSource plain = new MapSource(packageOf("start.plist", "x"), null);
      check(unpackFails(plain, bad, new File(root, "folder")), "refuses the folder \"" + bad + "\"");
    }
  }

  private static void deleteAll(File file) {
    File[] children = file.listFiles();
    if (children != null) {
      for (File child : children) {
        deleteAll(child);
      }
    }
    file.delete();
  }
}
