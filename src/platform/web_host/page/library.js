// The page's half of the web host (browser_page.cpp calls these). The state shared with the page
// script and the test run is the global `Kalvera` object of pre.js.
mergeInto(LibraryManager.library, {
  // Yields to the browser until ms have passed or kalvera_page_wake is called.
  kalvera_page_wait__deps: ['$Asyncify'],
  kalvera_page_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Kalvera.waits++;
      var done = false;
      var timer = 0;
      var finish = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        Kalvera.wakeUp = null;
        wakeUp();
      };
      // A turn of the browser's own, without the clamp a timer of 0 gets.
      if (ms <= 0)
        Kalvera.nextTurn(finish);
      else
        timer = setTimeout(finish, ms);
      Kalvera.wakeUp = finish;
    });
  },

  // From inside an event callback: the wait ends once the callback has returned.
  kalvera_page_wake: function() {
    var wake = Kalvera.wakeUp;
    if (wake) Promise.resolve().then(wake);
  },

  kalvera_page_put_rect: function(rgba, left, top, width, height) {
    Kalvera.putRect(rgba, left, top, width, height);
  },

  kalvera_page_show_graphics: function(graphics) {
    Kalvera.showGraphics(graphics != 0);
  },

  kalvera_page_sync_files: function() {
    Kalvera.syncFiles();
  },

  kalvera_page_files_ready: function() {
    return Kalvera.storage.read ? 1 : 0;
  },

  kalvera_page_offer_download: function(path) {
    Kalvera.offerDownload(UTF8ToString(path));
  },

  kalvera_page_ended: function(status) {
    Kalvera.exitStatus = status;
  },

  kalvera_page_canvas_box: function(box) {
    var r = document.getElementById('screen').getBoundingClientRect();
    HEAPF64[(box >> 3) + 0] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
  },
});
