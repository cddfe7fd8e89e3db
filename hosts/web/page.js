// The page's side of the game (linked in before the game's own code): the player's
// files kept in the browser's storage, the share, and the page's measures.
//
// Progress: /data lives in memory while the page runs and is copied to IndexedDB.
// Before main() starts, the files stored there are written back into /data. Every
// change to /data (a write, a rename, a removal: each store commit and each atomic file
// write ends with one) asks for a copy a short moment later, and the page copies at
// once when it is hidden or left. A copy is taken between frames in one go, so it never
// holds half of a change, and it is stored in one IndexedDB transaction, so the store
// holds the whole copy or keeps the one before.
Module.halvernPage = (function () {
  var DATABASE = 'halvern-sports';
  var STORE = 'files';
  var FOLDER = '/data';
  var FLUSH_DELAY_MS = 250;
  var db = null;
  var timer = null;
  var restoring = false;
  var page = {
    flushes: 0,        // copies stored
    failedFlushes: 0,  // copies the browser refused (tried again at the next change)
    restored: 0,       // files brought back at start
    frames: 0,         // animation frames the game ran
    frameWorkMs: [],   // the game's own time in each of the last frames
    shares: [],        // what was shared: {text, bytes}
  };

  function under(path) { return typeof path === 'string' && (path === FOLDER || path.indexOf(FOLDER + '/') === 0); }

  // Every file under /data by its path below it, each a copy of its bytes. A database's
  // shared-memory index (-shm) means nothing to the next visit and is left out.
  // A file that cannot be read is left out, and its stored copy kept.
  function snapshot() {
    var files = new Map();
    var unreadable = new Set();
    (function walk(folder, prefix) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        try {
          var mode = FS.stat(path).mode;
          if (FS.isDir(mode)) walk(path, prefix + name + '/');
          else if (FS.isFile(mode) && !/-shm$/.test(name)) files.set(prefix + name, FS.readFile(path));
        } catch (error) {
          unreadable.add(prefix + name);
        }
      });
    })(FOLDER, '');
    if (unreadable.size) console.warn('Not kept this time (unreadable): ' + Array.from(unreadable).join(', '));
    return {files: files, unreadable: unreadable};
  }

  function flush() {
    clearTimeout(timer);
    timer = null;
    if (!db) return Promise.resolve(false);
    var copy = snapshot();
    return new Promise(function (done) {
      var tx = db.transaction(STORE, 'readwrite');
      var store = tx.objectStore(STORE);
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        keys.result.forEach(function (key) {
          if (!copy.files.has(key) && !copy.unreadable.has(key)) store.delete(key);
        });
        copy.files.forEach(function (bytes, key) { store.put(bytes, key); });
      };
      tx.oncomplete = function () { page.flushes++; done(true); };
      tx.onabort = function () { page.failedFlushes++; done(false); };
    });
  }

  function changed() {
    if (restoring || timer !== null) return;
    timer = setTimeout(flush, FLUSH_DELAY_MS);
  }

  // Changes reach the file system through these calls; each one under /data asks for a copy.
  function watchChanges() {
    var byStream = function (name) {
      var original = FS[name];
      FS[name] = function (stream) {
        var result = original.apply(this, arguments);
        if (stream && under(stream.path)) changed();
        return result;
      };
    };
    var byPath = function (name) {
      var original = FS[name];
      FS[name] = function (path, other) {
        var result = original.apply(this, arguments);
        if (under(path) || under(other)) changed();
        return result;
      };
    };
    ['write', 'ftruncate'].forEach(byStream);
    ['rename', 'unlink', 'rmdir', 'truncate', 'mkdir'].forEach(byPath);
  }

  function openDatabase() {
    return new Promise(function (opened, failed) {
      var request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () { opened(request.result); };
      request.onerror = function () { failed(request.error); };
    });
  }

  function readAll(database) {
    return new Promise(function (done, failed) {
      var tx = database.transaction(STORE, 'readonly');
      var store = tx.objectStore(STORE);
      var keys = store.getAllKeys();
      var values = store.getAll();
      tx.oncomplete = function () { done({keys: keys.result, values: values.result}); };
      tx.onabort = function () { failed(tx.error); };
    });
  }

  function restore(stored) {
    restoring = true;
    stored.keys.forEach(function (key, i) {
      var parts = String(key).split('/');
      var folder = FOLDER;
      for (var p = 0; p + 1 < parts.length; ++p) {
        folder += '/' + parts[p];
        if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
      }
      FS.writeFile(FOLDER + '/' + key, new Uint8Array(stored.values[i]));
      page.restored++;
    });
    restoring = false;
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(FOLDER);
    watchChanges();
    addRunDependency('halvern-progress');
    openDatabase()
      .then(function (database) { db = database; return readAll(database); })
      .then(restore)
      .catch(function (error) {
        console.warn('The browser keeps no progress here (' + error + '); it lasts as long as the page');
      })
      .then(function () { removeRunDependency('halvern-progress'); });
  });
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  // Leaving starts with beforeunload: a copy begun there has the most time to be stored.
  window.addEventListener('beforeunload', function () { flush(); });
  window.addEventListener('pagehide', function () { flush(); });

  // The game's time in each frame, beside the page's own frame rate.
  var frameStart = 0;
  Module.preMainLoop = function () { frameStart = performance.now(); };
  Module.postMainLoop = function () {
    page.frames++;
    page.frameWorkMs.push(performance.now() - frameStart);
    if (page.frameWorkMs.length > 600) page.frameWorkMs.shift();
  };

  // The share: the picture downloads, the message goes to the clipboard.
  page.share = function (text, picture) {
    try {
      var bytes = FS.readFile(picture);
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      link.download = 'halvern-sports.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(function () {});
      page.shares.push({text: text, bytes: bytes.length});
      return true;
    } catch (error) {
      console.warn('The share could not be made: ' + error);
      return false;
    }
  };
  page.flush = flush;
  return page;
})();
