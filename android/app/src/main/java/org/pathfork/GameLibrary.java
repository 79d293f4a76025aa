package org.pathfork;

/**
 * The game's native library, libpathfork.so. Loading it keeps the virtual machine for the
 * game's calls into {@link HostActivity}, registers {@link HostActivity#getNotification} and
 * creates the game; the phone's activity has SDL load it, everything else calls {@link #load}.
 */
public final class GameLibrary {
  public static final String NAME = "pathfork";

  private GameLibrary() {}

  public static void load() {
    System.loadLibrary(NAME);
  }

  /**
   * Runs the game's command line in this process, on the calling thread, as the desktop's
   * executable would ("--headless", "--input", "--trace" and the rest), and answers its exit
   * status. The host calls of the run reach {@link HostActivity}. For tests on a desktop JVM
   * and on a device; the phone's activity starts the game through SDL instead.
   */
  public static native int run(String[] arguments);
}
