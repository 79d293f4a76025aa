// A stand-in for the page's window, as PATHFORK_WINDOW says: "records" (open() prints what it
// was given), "throws" (a page whose window.open refuses), "none" (no window, as in a worker);
// then the probe named on the command line runs.
const mode = process.env.PATHFORK_WINDOW;
if (mode === "records") {
  globalThis.window = {
    open: (...args) => {
      console.log("window.open " + JSON.stringify(args));
      return null;
    },
  };
} else if (mode === "throws") {
  globalThis.window = {
    open: () => {
      throw new Error("blocked");
    },
  };
}
require(process.argv[2]);
