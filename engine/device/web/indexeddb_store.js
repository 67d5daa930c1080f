// The browser's side of the progress store (engine/device/web/indexeddb_progress_store.h).
//
// Before the game starts, web_pre.js opens the database named after the game id and reads every
// key into Module.seSaves, so that the game's reads stay synchronous. Here, every write or erase
// the game makes is queued; everything queued by one turn of the game's code (one tap, one frame)
// goes into ONE readwrite transaction with strict durability, so a reset that erases forty keys
// is all or nothing. A change counts as saved only when its transaction completes: then the game
// is told (se_idb_completed). A transaction that aborts is retried; a quota error keeps what was
// saved before it and tells the player once that new progress will not be kept.

mergeInto(LibraryManager.library, {
  $seStore: {
    queue: [],
    latest: {},       // key -> id of the newest change asked for it
    scheduled: false,
    stopped: false,   // storage refused or full: nothing more is written
    flushSoon: function() {
      if (seStore.scheduled) return;
      seStore.scheduled = true;
      Promise.resolve().then(function() {
        seStore.scheduled = false;
        var ops = seStore.queue;
        seStore.queue = [];
        if (ops.length) seStore.commit(ops, 0);
      });
    },
    commit: function(ops, attempt) {
      var db = Module.seDatabase;
      if (!db || seStore.stopped) return;
      // A retried change that a newer change of the same key has overtaken is not written again.
      ops = ops.filter(function(op) { return seStore.latest[op.key] === op.id; });
      if (!ops.length) return;
      var tx;
      try {
        tx = db.transaction('progress', 'readwrite', {durability: 'strict'});
        var store = tx.objectStore('progress');
        ops.forEach(function(op) {
          if (op.value < 0) store.delete(op.key); else store.put(op.value, op.key);
        });
      } catch (e) {
        seStore.failed(ops, attempt, e);
        return;
      }
      tx.oncomplete = function() {
        ops.forEach(function(op) { _se_idb_completed(op.id); });
      };
      tx.onabort = function() { seStore.failed(ops, attempt, tx.error); };
    },
    failed: function(ops, attempt, error) {
      var name = error && error.name ? error.name : String(error);
      if (name === 'QuotaExceededError' || attempt >= 8) {
        seStore.stopped = true;
        seStore.tell(name);
        return;
      }
      // Another tab, a busy disk: try again a little later, oldest first.
      setTimeout(function() { seStore.commit(ops, attempt + 1); }, 20 * (attempt + 1));
    },
    tell: function(reason) {
      var p = seStore.toC(reason);
      _se_idb_stopped(p);
      _free(p);
    },
    // A string on the wasm heap; whoever receives it frees it.
    toC: function(text) {
      var bytes = lengthBytesUTF8(text) + 1;
      var p = _malloc(bytes);
      stringToUTF8(text, p, bytes);
      return p;
    },
  },

  se_idb_submit__deps: ['$seStore'],
  se_idb_submit: function(id, keyPtr, value) {
    var key = UTF8ToString(keyPtr);
    seStore.latest[key] = id;
    seStore.queue.push({id: id, key: key, value: value});
    seStore.flushSoon();
  },

  // The keys read before the start as JSON ({"key": 1, ...}), or null when storage was refused;
  // the caller frees it.
  se_idb_saved_json__deps: ['$seStore'],
  se_idb_saved_json: function() {
    return Module.seSaves ? seStore.toC(JSON.stringify(Module.seSaves)) : 0;
  },

  // Why storage cannot be used ("" when it can); the caller frees it.
  se_idb_refusal__deps: ['$seStore'],
  se_idb_refusal: function() {
    return seStore.toC(Module.seStorageRefused || '');
  },
});
