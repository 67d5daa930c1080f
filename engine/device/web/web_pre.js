// Runs before the game starts (emscripten --pre-js): every saved key is read from IndexedDB into
// Module.seSaves first, so the game's reads stay synchronous; the page's own life (hidden, shown,
// closed) is passed to the game as pause and resume.
//
// The database is named after the game id (Module.seGameId, set by index.html), so two games on one
// origin never share saves. Its version is the save format's version: a database that a newer
// game wrote is left as it is and this run keeps progress in memory.

var SE_FORMAT_VERSION = 1;

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  addRunDependency('se-saves');
  var done = false;
  function finish(saves, refused) {
    if (done) return;
    done = true;
    Module.seSaves = saves;
    Module.seStorageRefused = refused;
    removeRunDependency('se-saves');
  }
  var request;
  try {
    if (typeof indexedDB === 'undefined') throw {name: 'NoIndexedDB'};
    request = indexedDB.open(Module.seGameId || 'school-escape', SE_FORMAT_VERSION);
  } catch (e) {
    finish(null, 'storage is not available here (' + (e && e.name) + ')');
    return;
  }
  request.onupgradeneeded = function() {
    if (!request.result.objectStoreNames.contains('progress'))
      request.result.createObjectStore('progress');
  };
  request.onerror = function(event) {
    event.preventDefault();
    var name = request.error && request.error.name;
    finish(null, name === 'VersionError' ? 'the saves come from a newer version of the game'
                                         : 'the browser refused storage (' + name + ')');
  };
  request.onblocked = function() { finish(null, 'another tab holds an older version of the game'); };
  request.onsuccess = function() {
    var db = request.result;
    // Another tab of a newer game asks for the database: let it go rather than block it.
    db.onversionchange = function() { db.close(); Module.seDatabase = null; };
    var saves = {};
    try {
      var cursor = db.transaction('progress', 'readonly').objectStore('progress').openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) {
          Module.seDatabase = db;
          finish(saves, '');
          return;
        }
        saves[c.key] = c.value;
        c.continue();
      };
      cursor.onerror = function() { finish(null, 'the saves cannot be read'); };
    } catch (e) {
      finish(null, 'the saves cannot be read (' + e.name + ')');
    }
  };
  // Ask the browser to keep the saves under storage pressure; a refusal changes nothing else.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
});

// The page being closed or put away (pagehide) pauses the game like a hidden tab; shown again
// from the back-forward cache, it resumes.
Module.postRun = Module.postRun || [];
Module.postRun.push(function() {
  window.addEventListener('pagehide', function() { _se_page_hidden(1); });
  window.addEventListener('pageshow', function() { _se_page_hidden(document.hidden ? 1 : 0); });
});
