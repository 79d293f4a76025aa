// Runs in the game's module before its runtime starts.

// The player's progress lives in IndexedDB: the data folder is mounted and filled from the
// browser's copy before main runs, and written back whenever the store has saved (see the
// store's file sync) or the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/pathfork');
  FS.mount(IDBFS, {}, '/pathfork');
  addRunDependency('pathfork-progress');
  FS.syncfs(true, function (error) {
    // Without a readable copy the game starts afresh; it must start all the same.
    if (error) console.warn('pathfork: the saved progress could not be read: ' + error);
    removeRunDependency('pathfork-progress');
  });
});

// Settings the desktop reads from the environment (PATHFORK_RENDERER, ...), given by the page
// as Module.environment.
Module['preRun'].push(function () {
  var given = Module['environment'] || {};
  for (var name in given) ENV[name] = String(given[name]);
});

// One write-back at a time: a save asked for while one runs is made once it ends, so the
// last save always reaches IndexedDB and two never race.
Module['pathforkSaveProgress'] = (function () {
  var running = false;
  var again = false;
  function run() {
    running = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('pathfork: the progress could not be saved: ' + error);
      running = false;
      if (again) {
        again = false;
        run();
      }
    });
  }
  return function () {
    if (running) {
      again = true;
    } else {
      run();
    }
  };
})();
