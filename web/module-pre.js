// Runs inside the game's module, before main(): the data folder on IndexedDB, and the page's
// hooks that the game calls (storage flush, report).

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The saves and preferences live in /data; IndexedDB keeps them across visits.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('deeprun-data-folder');
  FS.syncfs(true, function (error) {
    if (error) console.error('deeprun: the saved data of this browser cannot be read: ' + error);
    removeRunDependency('deeprun-data-folder');
  });
});

// One write-through to IndexedDB at a time; writes during it are taken by one more after it.
var deeprunFlush = { running: false, again: false };
Module['deeprunFlushStorage'] = function () {
  if (deeprunFlush.running) {
    deeprunFlush.again = true;
    return;
  }
  deeprunFlush.running = true;
  FS.syncfs(false, function (error) {
    deeprunFlush.running = false;
    if (error) console.error('deeprun: the save could not be kept in this browser: ' + error);
    if (deeprunFlush.again) {
      deeprunFlush.again = false;
      Module['deeprunFlushStorage']();
    } else {
      Module['deeprunStorageFlushes'] = (Module['deeprunStorageFlushes'] || 0) + 1;
    }
  });
};

Module['deeprunPublishReport'] = function (path) {
  var text = FS.readFile(path, { encoding: 'utf8' });
  try {
    window['deeprunReport'] = JSON.parse(text);
  } catch (e) {
    console.error('deeprun: the report is not JSON: ' + e);
  }
  console.log('deeprun report ' + text);
};
