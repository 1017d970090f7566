// Runs before the program: the program's folder in the browser's storage, the text screen and the
// canvas, the storage's syncs and the downloads. `Kalvera` is what the page, the host and the test
// run share.
var Kalvera = {
  wakeUp: null,
  waits: 0,  // how often the program has yielded to the browser
  exitStatus: null,  // the program's exit status once it has ended
  // ready: syncs may run; read: the folder has been read back (or there is no storage).
  storage: {asked: 0, done: 0, failed: 0, busy: false, again: false, ready: false, read: false},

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

  // The canvas takes what the program showed once a frame, as the browser is about to draw
  // one: the rectangles put since the last, as one, from the program's screen in its memory.
  owed: null,  // {rgba, left, top, right, bottom}, or null

  putRect: function(rgba, left, top, width, height) {
    var o = Kalvera.owed;
    if (o) {
      o.left = Math.min(o.left, left);
      o.top = Math.min(o.top, top);
      o.right = Math.max(o.right, left + width);
      o.bottom = Math.max(o.bottom, top + height);
      return;
    }
    Kalvera.owed = {rgba: rgba, left: left, top: top, right: left + width, bottom: top + height};
    requestAnimationFrame(Kalvera.drawOwed);
  },

  drawOwed: function() {
    var o = Kalvera.owed, k = Kalvera;
    if (!o) return;  // the text screen came meanwhile
    k.owed = null;
    if (!k.context)
      k.context = document.getElementById('screen').getContext('2d', {alpha: false});
    // The rows straight from the program's memory, with no copy of them on the way; the canvas
    // takes only the rectangle from them.
    var rows = o.bottom - o.top;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, o.rgba + o.top * 640 * 4, rows * 640 * 4);
    k.context.putImageData(new ImageData(pixels, 640, rows), 0, o.top, o.left, 0,
                           o.right - o.left, rows);
  },

  showGraphics: function(graphics) {
    var text = Kalvera.textScreen();
    if (graphics) text.textContent = '';
    else Kalvera.owed = null;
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

// The program's folder lives in IndexedDB, kept by Emscripten's IDBFS: a database named for the
// folder, its store FILE_DATA holding each entry under its path as {timestamp, mode, contents}.
// What the folder held at the last visit is read back in one go while the program starts; the
// program waits for it before it first looks there (WebHost::wait_for_files). Without storage (a
// private window may refuse it) the files live as long as the page does.
Kalvera.storageRead = function(ready) {
  var s = Kalvera.storage;
  s.ready = ready;
  s.read = true;
  var wake = Kalvera.wakeUp;
  if (wake) Promise.resolve().then(wake);
  Kalvera.runSync();
};

Kalvera.readStorage = function(db) {
  var transaction, keys, entries;
  var unreadable = function(why) {
    if (Kalvera.storage.read) return;
    console.warn('Kalvera: the browser\'s storage cannot be read: ' + why);
    Kalvera.storageRead(false);
  };
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    keys = store.getAllKeys();
    entries = store.getAll();
  } catch (e) {
    return unreadable(e);
  }
  transaction.onerror = function(e) {
    e.preventDefault();
    unreadable(e.target.error || transaction.error);
  };
  // Ended without an error as well (the browser closing the database): the program must not
  // wait for it.
  transaction.onabort = function() { unreadable(transaction.error || 'the reading was given up'); };
  transaction.oncomplete = function() {
    var lost = 0, stale = 0;
    // Keys come in order, so a folder comes before what it holds.
    for (var i = 0; i < keys.result.length; i++) {
      var path = keys.result[i], entry = entries.result[i], error = null;
      try {
        if (typeof path !== 'string' || path.indexOf('/kalvera/') !== 0)
          throw new Error('not in the program\'s folder');
        // The page once copied its data files here, each dated one second after the epoch,
        // as nothing else dates a file: they are left out, and the next sync drops them.
        if (FS.isFile(entry.mode) && entry.timestamp.getTime() === 1000) {
          stale++;
          continue;
        }
        IDBFS.storeLocalEntry(path, entry, function(e) { error = e; });
      } catch (e) {
        error = e;
      }
      if (error) {
        lost++;
        console.warn('Kalvera: ' + path + ' was not read back from the browser\'s storage: ' + error);
      }
    }
    // A sync drops from the storage what the folder lacks: with an entry that could not be read
    // back, nothing more is kept, rather than that entry lost.
    Kalvera.storageRead(lost === 0);
    if (stale && !lost) Kalvera.syncFiles();
  };
};

// The reading starts as soon as this script has run, while the program is still being compiled,
// over the connection the page opened (index.html) if it opened the right one.
Promise.resolve().then(function() {
  FS.mkdir('/kalvera');
  FS.mount(IDBFS, {}, '/kalvera');
  (Module['storageOpening'] || Promise.resolve(null)).then(function(db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
      IDBFS.dbs['/kalvera'] = db;
      return Kalvera.readStorage(db);
    }
    if (db) db.close();
    IDBFS.getDB('/kalvera', function(error, db) {
      if (!error) return Kalvera.readStorage(db);
      console.warn('Kalvera: the browser keeps no files for this page: ' + error);
      Kalvera.storageRead(false);
    });
  });
});

// The page began to compile the program (index.html) while this script was on its way; should
// that fail (a server that does not call it WebAssembly), the program is fetched once more.
if (Module['wasmCompiling']) {
  Module['instantiateWasm'] = function(imports, receive) {
    var fetched = function() {
      return fetch('kalvera.wasm', {credentials: 'same-origin'}).then(function(response) {
        if (!response.ok) throw new Error('kalvera.wasm: ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    };
    Module['wasmCompiling'].then(function(module) {
      return WebAssembly.instantiate(module, imports).then(function(instance) {
        return {instance: instance, module: module};
      });
    }).catch(fetched).then(function(made) {
      receive(made.instance, made.module);
    }, function(error) {
      Kalvera.textScreen().textContent = 'Kalvera could not be loaded: ' + error;
    });
    return {};
  };
}

