// The program's side of the page (an emscripten JS library): each program
// runs as its own module, and the page hands it `Module.page`, the screen,
// keyboard, speaker and clock of the page (see page/host.js). Waits give the
// browser its turn through Asyncify and end early when a key comes.
mergeInto(LibraryManager.library, {
  // Fills out[0..6] with the next page event: kind, usage, modifiers,
  // character, value, x, y. Returns 0 when there is none.
  web_next_event: function (out) {
    var event = Module['page'].events.shift();
    if (!event) return 0;
    var at = out >> 2;
    HEAP32[at] = event.kind;
    HEAP32[at + 1] = event.usage || 0;
    HEAP32[at + 2] = event.modifiers || 0;
    HEAP32[at + 3] = event.character || 0;
    HEAP32[at + 4] = event.value || 0;
    HEAP32[at + 5] = event.x || 0;
    HEAP32[at + 6] = event.y || 0;
    return 1;
  },

  // `rgb`: width x height pixels of 0xRRGGBB.
  web_show_picture: function (rgb, width, height) {
    Module['page'].show(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height), width, height);
  },

  // The picture of `rgb`, shown at once, as a PNG file at `path`.
  web_write_shot: function (path, rgb, width, height) {
    var pixels = HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height);
    var png = Module['page'].shoot(pixels, width, height);
    if (!png) return 0;
    try {
      FS.writeFile(UTF8ToString(path), png);
    } catch (e) {
      return 0;
    }
    return 1;
  },
  web_write_shot__deps: ['$FS'],

  // The printer's page: dot runs (row, first column, last column) drawn at
  // `ppi` pixels per inch onto a width x height page and shown on the page.
  // Returns the length of its PNG, which web_take_page copies out.
  web_print_page: function (runs, count, width, height, ppi, diameter, pitch, rowPitch, centre) {
    var png = Module['page'].printPage(HEAP32.subarray(runs >> 2, (runs >> 2) + count * 3),
                                       width, height, ppi, diameter, pitch, rowPitch, centre);
    Module['printedPage'] = png;
    return png ? png.length : 0;
  },
  web_take_page: function (into) {
    HEAPU8.set(Module['printedPage'], into);
    Module['printedPage'] = null;
  },

  web_show_note: function (note, forMs) {
    Module['page'].note(UTF8ToString(note), forMs);
  },

  web_page_muted: function () {
    return Module['page'].muted ? 1 : 0;
  },

  // The voice: the page says a text, or stops what it says.
  web_voice_say: function (text) {
    Module['page'].say(UTF8ToString(text));
  },
  web_voice_stop: function () {
    Module['page'].stopSaying();
  },

  web_page_pointer_in_use: function () {
    return Module['page'].pointerInUse ? 1 : 0;
  },

  // Sleeps `ms` (of the page's clock) unless a page event comes first; a
  // negative `ms` sleeps until one comes, with no timer.
  web_sleep__deps: ['$safeSetTimeout', '$callUserCallback', '$runtimeKeepalivePush',
                    '$runtimeKeepalivePop'],
  web_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      var page = Module['page'];
      if (page.events.length) {
        // Resumes at once, but still from the event loop.
        safeSetTimeout(wakeUp, 0);
        return;
      }
      var timer = ms < 0 ? null : safeSetTimeout(function () {
        page.wake = null;
        wakeUp();
      }, ms);
      if (timer === null) runtimeKeepalivePush();  // as safeSetTimeout does
      page.wake = function () {
        page.wake = null;
        if (timer !== null) clearTimeout(timer);
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      };
    });
  },

  // Lets the page handle what has come in, and carries on.
  web_yield__deps: ['$safeSetTimeout'],
  web_yield: function () {
    Asyncify.handleSleep(function (wakeUp) {
      safeSetTimeout(wakeUp, 0);
    });
  },

  // The speaker's samples are pulled by the page (web_audio_fill); these
  // tell the page that this program has a speaker to play, or not.
  web_audio_attach: function () {
    Module['page'].attachSpeaker(function (samples, count) {
      var out = Module['_web_audio_fill'](count);
      samples.set(HEAPF32.subarray(out >> 2, (out >> 2) + count));
    });
  },
  // 0: nothing sounds or is to come, the page may stop asking; 1: it is.
  web_audio_active: function (on) {
    Module['page'].speakerActive(on !== 0);
  },
  web_audio_detach: function () {
    Module['page'].attachSpeaker(null);
  },
});
