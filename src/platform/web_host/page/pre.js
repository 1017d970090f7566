// Runs before the program: the program's folder in the browser's storage, the text screen, the
// storage's syncs and the downloads. `Kalvera` is what the page, the host and the test run share.
var Kalvera = {
  wakeUp: null,
  waits: 0,  // how often the program has yielded to the browser
  exitStatus: null,  // the program's exit status once it has ended
  storage: {asked: 0, done: 0, failed: 0, busy: false, again: false, ready: false},

  textScreen: function() { return document.getElementById('text'); },

  // Calls back once the browser has had a turn (its events, a frame drawn).
  turns: null,
  nextTurn: function(callback) {
    if (!Kalvera.turns) {
      Kalvera.turns = new MessageChannel();
      Kalvera.turns.port1.onmessage = function() { Kalvera.turnWaiting(); };
    }
    Kalvera.turnWaiting = callback;
    Kalvera.turns.port2.postMessage(0);
  },

  showGraphics: function(graphics) {
    var text = Kalvera.textScreen();
    if (graphics) text.textContent = '';
    text.hidden = graphics;
    document.getElementById('screen').hidden = !graphics;
  },

  // One sync at a time; asks that come meanwhile are served by one more sync after it.
  syncFiles: function() {
    Kalvera.storage.asked++;
    Kalvera.runSync();
  },

  runSync: function() {
    var s = Kalvera.storage;
    if (!s.ready || s.busy || s.done === s.asked) return;
    var upTo = s.asked;
    s.busy = true;
    FS.syncfs(false, function(error) {
      s.busy = false;
      if (error) {
        s.failed++;
        console.warn('Kalvera: the browser did not keep the files: ' + error);
      }
      s.done = upTo;
      Kalvera.runSync();
    });
  },

  offerDownload: function(path) {
    var data;
    try {
      data = FS.readFile(path);
    } catch (e) {
      console.warn('Kalvera: no file ' + path + ' to download');
      return false;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    return true;
  },

  // The host's figures (browser_page.cpp, kalvera_page_figure) by name.
  figures: function() {
    var f = Module['_kalvera_page_figure'];
    var names = ['programStart', 'mainWindow', 'delaysBeforeMainWindow', 'lastBusy', 'presents',
                 'eventsReceived', 'eventsTaken', 'syncsAsked', 'settled', 'lastCommand',
                 'lastCommandWindow'];
    var out = {};
    for (var i = 0; i < names.length; i++) out[names[i]] = f(i);
    return out;
  },
};

// Full screen, a browser that can hands the page its own shortcuts as well (Ctrl+W, Ctrl+T, ...);
// holding Esc leaves full screen then.
document.addEventListener('fullscreenchange', function() {
  var keyboard = navigator.keyboard;
  if (!keyboard || !keyboard.lock) return;
  if (document.fullscreenElement)
    keyboard.lock().catch(function() {});
  else
    keyboard.unlock();
});

Module['print'] = function(line) {
  Kalvera.textScreen().textContent += line + '\n';
};
Module['printErr'] = function(line) {
  console.warn(line);
};

// The program's folder lives in IndexedDB: what it held at the last visit is read back before
// the program starts. Without storage (a private window may refuse it) the files live as long as
// the page does. The reading starts as soon as this script has run, while the program is still
// being compiled, over the connection the page opened (index.html) if it opened the right one.
Promise.resolve().then(function() {
  FS.mkdir('/kalvera');
  FS.mount(IDBFS, {}, '/kalvera');
  addRunDependency('kalvera-storage');
  (Module['storageOpening'] || Promise.resolve(null)).then(function(db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
      IDBFS.dbs['/kalvera'] = db;
    else if (db)
      db.close();
    FS.syncfs(true, function(error) {
      if (error) console.warn('Kalvera: the browser keeps no files for this page: ' + error);
      Kalvera.storage.ready = !error;
      removeRunDependency('kalvera-storage');
    });
  });
});
