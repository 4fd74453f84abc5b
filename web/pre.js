// Runs inside the module before the game starts. The data folder (/data) lives on IndexedDB:
// its files are loaded before main() runs and copied back after every save. The game's frames
// wait while a copy is under way (trelvexPersistPending), so a save is durable before the game
// goes on and shows it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('trelvex-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('trelvex: the saved data could not be loaded: ' + err);
    // The deployment's settings (service address and key) come from the page's own origin, as
    // the file the desktop game reads from its data folder; without one the game stays offline.
    fetch('trelvex-settings.json', { cache: 'no-cache', credentials: 'same-origin' })
      .then(function (reply) { return reply.ok ? reply.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) FS.writeFile('/data/trelvex-settings.json', text);
        removeRunDependency('trelvex-data');
      });
  });
});

(function () {
  // Browsers commit IndexedDB writes "relaxed" by default (the OS may still hold them); a save
  // asks for the strict kind, which is on disk when the transaction completes.
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    if (mode === 'readwrite' && this.name === '/data' && !options) {
      return transaction.call(this, stores, mode, { durability: 'strict' });
    }
    return transaction.apply(this, arguments);
  };

  var running = false;
  var again = false;
  Module['trelvexPersist'] = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('trelvex: the save could not be stored in the browser: ' + err);
      if (again) {
        again = false;
        Module['trelvexPersist']();
      } else if (Module['onPersisted']) {
        Module['onPersisted']();
      }
    });
  };
  Module['trelvexPersistPending'] = function () {
    return running || again;
  };
})();
