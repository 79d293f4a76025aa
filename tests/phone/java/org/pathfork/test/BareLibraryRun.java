package org.pathfork.test;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import org.pathfork.GameLibrary;

/**
 * The game's library loaded where the host class is missing from the class path: the load
 * goes through (saying what failed), and the game runs on with every host call going nowhere.
 * Arguments: the game's package folder, a work folder.
 */
public final class BareLibraryRun {
  private BareLibraryRun() {}

  public static void main(String[] args) throws Exception {
    Path work = Paths.get(args[1]);
    Files.createDirectories(work);
    Path input = work.resolve("bare.txt");
    Files.writeString(input, "wait 1\nquit\n");
    GameLibrary.load();
    int status = GameLibrary.run(new String[] {"--headless", "--scene", "title", "--data-dir",
        work.resolve("data").toString(), "--resources", args[0], "--api-base-url", "none",
        "--input", input.toString()});
    System.out.println("BareLibraryRun: the game's exit status " + status);
    System.exit(status);
  }
}
