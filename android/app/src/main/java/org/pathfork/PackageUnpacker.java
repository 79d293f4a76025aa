package org.pathfork;

import java.io.BufferedReader;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;

/**
 * Copies the game's package out of the APK into a folder the game reads with plain file calls.
 *
 * <p>The copy is made in a folder beside the target and renamed into place, and only then is
 * the stamp written that names the version it holds; a stale stamp is removed before anything
 * else is touched. So an unpack that is interrupted (the app killed, the storage full) leaves
 * no stamp and is done again from the start at the next launch, and a package that is current
 * is never copied twice.
 *
 * <p>Names come from the source and are used only when each is one plain path element: an
 * empty name, ".", "..", or one holding a slash, a backslash or a NUL is refused, so nothing
 * can be written outside the target.
 *
 * <p>Plain java.io, so the JVM on the build machine tests it and the phone's oldest platform
 * (without java.nio.file) runs it.
 */
public final class PackageUnpacker {
  /** Where the package comes from: the APK's assets on the phone, anything in a test. */
  public interface Source {
    /**
     * The names directly inside {@code dir} ("a/b" style, relative to the source's top; ""
     * is the top). A file, or a folder that is not there, lists nothing.
     */
    String[] list(String dir) throws IOException;

    /** The content of the file at {@code path}. */
    InputStream open(String path) throws IOException;
  }

  /** The file in the target naming the version it holds; never a name of the package. */
  public static final String STAMP_NAME = ".unpacked-version";

  private static final String PARTIAL_SUFFIX = ".partial";
  private static final String OLD_SUFFIX = ".old";

  private PackageUnpacker() {}

  /**
   * Makes {@code target} hold the tree under {@code sourceDir} of {@code source}, unless it
   * already holds it for {@code version}. Answers whether it copied. A failure leaves the
   * target without a stamp (so it is unpacked again next time) and throws.
   */
  public static boolean unpack(Source source, String sourceDir, File target, String version)
      throws IOException {
    checkRelative(sourceDir);
    if (version.isEmpty() || version.indexOf('\n') >= 0 || version.indexOf('\r') >= 0) {
      throw new IOException("unusable package version \"" + version + "\"");
    }
    File stamp = new File(target, STAMP_NAME);
    if (version.equals(readStamp(stamp))) {
      return false;
    }
    if (stamp.exists() && !stamp.delete()) {
      throw new IOException("cannot remove " + stamp);
    }

    File parent = target.getAbsoluteFile().getParentFile();
    File partial = new File(parent, target.getName() + PARTIAL_SUFFIX);
    File old = new File(parent, target.getName() + OLD_SUFFIX);
    deleteTree(partial);
    deleteTree(old);
    makeFolder(partial);
    copyTree(source, sourceDir, partial);

    // The old tree is moved aside first so the rename into place never meets a folder.
    if (target.exists() && !target.renameTo(old)) {
      throw new IOException("cannot move " + target + " aside");
    }
    if (!partial.renameTo(target)) {
      throw new IOException("cannot rename " + partial + " to " + target);
    }
    deleteTree(old);
    writeStamp(stamp, version);
    return true;
  }

  private static void copyTree(Source source, String dir, File into) throws IOException {
    String[] names = source.list(dir);
    if (names == null) {
      return;
    }
    for (String name : names) {
      checkName(name);
      String path = dir.isEmpty() ? name : dir + "/" + name;
      File file = new File(into, name);
      String[] inner = source.list(path);
      if (inner != null && inner.length > 0) {
        makeFolder(file);
        copyTree(source, path, file);
      } else {
        copyFile(source, path, file);
      }
    }
  }

  private static void copyFile(Source source, String path, File file) throws IOException {
    byte[] buffer = new byte[64 * 1024];
    try (InputStream in = source.open(path);
        OutputStream out = new FileOutputStream(file)) {
      int count;
      while ((count = in.read(buffer)) > 0) {
        out.write(buffer, 0, count);
      }
    }
  }

  private static void checkName(String name) throws IOException {
    if (name == null
        || name.isEmpty()
        || name.equals(".")
        || name.equals("..")
        || name.indexOf('/') >= 0
        || name.indexOf('\\') >= 0
        || name.indexOf('\0') >= 0) {
      throw new IOException("refused package name \"" + name + "\"");
    }
  }

  private static void checkRelative(String dir) throws IOException {
    if (dir.isEmpty()) {
      return;
    }
    if (dir.startsWith("/") || dir.endsWith("/")) {
      throw new IOException("refused package folder \"" + dir + "\"");
    }
    for (String part : dir.split("/", -1)) {
      checkName(part);
    }
  }

  private static void makeFolder(File folder) throws IOException {
    if (!folder.isDirectory() && !folder.mkdirs()) {
      throw new IOException("cannot make " + folder);
    }
  }

  private static String readStamp(File stamp) {
    if (!stamp.isFile()) {
      return null;
    }
    try (BufferedReader reader =
        new BufferedReader(
            new InputStreamReader(new FileInputStream(stamp), StandardCharsets.UTF_8))) {
      return reader.readLine();
    } catch (IOException e) {
      return null;
    }
  }

  // Written beside and renamed, so a stamp is either whole or absent.
  private static void writeStamp(File stamp, String version) throws IOException {
    File temporary = new File(stamp.getParentFile(), STAMP_NAME + PARTIAL_SUFFIX);
    try (Writer writer =
        new OutputStreamWriter(new FileOutputStream(temporary), StandardCharsets.UTF_8)) {
      writer.write(version);
      writer.write('\n');
    }
    if (!temporary.renameTo(stamp)) {
      throw new IOException("cannot rename " + temporary + " to " + stamp);
    }
  }

  // Links are removed, never followed: only what this class wrote is deleted.
  static void deleteTree(File file) throws IOException {
    if (!file.exists() && !isLink(file)) {
      return;
    }
    if (file.isDirectory() && !isLink(file)) {
      File[] children = file.listFiles();
      if (children != null) {
        for (File child : children) {
          deleteTree(child);
        }
      }
    }
    if (!file.delete()) {
      throw new IOException("cannot remove " + file);
    }
  }

  private static boolean isLink(File file) throws IOException {
    File parent = file.getAbsoluteFile().getParentFile();
    if (parent == null) {
      return false;
    }
    File inCanonicalParent = new File(parent.getCanonicalFile(), file.getName());
    return !inCanonicalParent.getCanonicalFile().equals(inCanonicalParent.getAbsoluteFile());
  }
}
