// The page as the PC's screen, keyboard and speaker. Each program (its own
// module) gets a fresh `page` object from newPage(); the screen, the
// speaker and the settings stay for the whole visit.
'use strict';

const WordSkillsHost = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  let image = null;
  let current = null; // the running program's page object
  let firstFrameMs = 0;

  // --- settings kept in the browser ------------------------------------------
  const store = {
    get(name) {
      try { return localStorage.getItem('wordskills.' + name); } catch (e) { return null; }
    },
    set(name, value) {
      try { localStorage.setItem('wordskills.' + name, value); } catch (e) { /* private mode */ }
    },
  };
  let muted = store.get('sound') === 'off';

  // --- the screen ------------------------------------------------------------
  function show(pixels, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = null;
    }
    if (!image) image = context.createImageData(width, height);
    const out = new Uint32Array(image.data.buffer);
    for (let i = 0; i < out.length; ++i) {
      const rgb = pixels[i];
      // ImageData is R, G, B, A in memory: 0xAABBGGRR as a little-endian word.
      out[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >>> 16) & 0xff);
    }
    context.putImageData(image, 0, 0);
    if (!firstFrameMs) firstFrameMs = performance.now();
  }

  // The picture as shown, as PNG bytes: the canvas's own pixels.
  function shoot(pixels, width, height) {
    show(pixels, width, height);
    const url = canvas.toDataURL('image/png');
    const text = atob(url.slice(url.indexOf(',') + 1));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // --- the speaker -------------------------------------------------------------
  // One audio context for the visit: browsers start sound only after a key
  // or a tap, and a context made then can serve every program after.
  const kSampleRate_hz = 48000;
  const kBlockSamples = 1024;
  let audio = null;
  let node = null;
  let fill = null; // the running program's sample source
  let nodeConnected = false;
  let heardBlocks = 0; // blocks that were not silence, for the tests

  function startSound() {
    if (audio || !(window.AudioContext || window.webkitAudioContext)) {
      if (audio && audio.state === 'suspended') audio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio = new Context({ sampleRate: kSampleRate_hz, latencyHint: 'interactive' });
    } catch (e) {
      return; // no sound on this device
    }
    node = audio.createScriptProcessor(kBlockSamples, 0, 1);
    node.onaudioprocess = (event) => {
      const samples = event.outputBuffer.getChannelData(0);
      if (fill) fill(samples, samples.length, event.playbackTime);
      else samples.fill(0);
      if (samples.some((sample) => sample !== 0)) heardBlocks += 1;
    };
    connectSpeaker(fill !== null);
  }

  // The node runs only while a program has something to play: a page at a
  // prompt must not wake forty times a second for silence.
  function connectSpeaker(on) {
    if (!node || on === nodeConnected) return;
    if (on) node.connect(audio.destination);
    else node.disconnect();
    nodeConnected = on;
  }

  // --- keys ------------------------------------------------------------------
  // KeyboardEvent.code to the key's USB HID usage, which the programs' side
  // turns into the PC's codes.
  const kUsages = (() => {
    const usages = {
      Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Minus: 0x2d,
      Equal: 0x2e, BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33,
      Quote: 0x34, Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39,
      Insert: 0x49, Home: 0x4a, PageUp: 0x4b, Delete: 0x4c, End: 0x4d, PageDown: 0x4e,
      ArrowRight: 0x4f, ArrowLeft: 0x50, ArrowDown: 0x51, ArrowUp: 0x52, NumLock: 0x53,
      NumpadDivide: 0x54, NumpadMultiply: 0x55, NumpadSubtract: 0x56, NumpadAdd: 0x57,
      NumpadEnter: 0x58, Numpad0: 0x62, NumpadDecimal: 0x63, IntlBackslash: 0x64,
    };
    for (let i = 0; i < 26; ++i) usages['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
    for (let i = 1; i <= 9; ++i) usages['Digit' + i] = 0x1d + i;
    usages.Digit0 = 0x27;
    for (let i = 1; i <= 12; ++i) usages['F' + i] = 0x39 + i;
    for (let i = 1; i <= 9; ++i) usages['Numpad' + i] = 0x58 + i;
    return usages;
  })();
  // The modifiers as platform/host/keys.h numbers them.
  const kModShift = 1, kModCtrl = 2, kModAlt = 4, kModNumLock = 8;
  const kEventKey = 1, kEventMute = 2, kEventRedraw = 3;

  function post(event) {
    if (!current) return;
    current.events.push(event);
    if (current.wake) current.wake();
  }

  function typeKey(usage, character, modifiers) {
    startSound();
    post({ kind: kEventKey, usage, character, modifiers: modifiers || 0 });
  }

  function onKeyDown(event) {
    if (event.target instanceof HTMLButtonElement && (event.code === 'Enter' || event.code === 'Space')) {
      return; // a focused button takes its own keys
    }
    if (event.code === 'F11' || (event.code.endsWith('Enter') && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (event.code === 'F12') {
      event.preventDefault();
      if (!event.repeat) toggleMute();
      return;
    }
    if (event.metaKey) return; // the browser's own shortcuts
    const usage = kUsages[event.code] || 0;
    const printable = event.key.length === 1 && event.key.charCodeAt(0) < 127;
    const character = printable ? event.key.charCodeAt(0) : 0;
    if (!usage && !character) return;
    event.preventDefault();
    const modifiers =
      (event.shiftKey ? kModShift : 0) | (event.ctrlKey ? kModCtrl : 0) | (event.altKey ? kModAlt : 0) |
      (event.getModifierState && event.getModifierState('NumLock') ? kModNumLock : 0);
    typeKey(usage, character, modifiers);
  }

  // --- the pointer ---------------------------------------------------------------
  // A press of the mouse's left button, or a finger, on the canvas is a click
  // at the picture's pixel: 320 x 200 whatever the canvas's size (the canvas
  // is the 4:3 picture itself, with no border inside it).
  const kEventClick = 4;
  const kPictureWidth = 320, kPictureHeight = 200;
  const touchScreen = (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ||
    navigator.maxTouchPoints > 0;
  // Kept for the next program of the visit: its screens show their buttons.
  let pointerUsed = touchScreen;

  function onPointerDown(event) {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const x = Math.floor((event.clientX - box.left) * kPictureWidth / box.width);
    const y = Math.floor((event.clientY - box.top) * kPictureHeight / box.height);
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
    event.preventDefault(); // no focus change, no text selection, no zoom
    pointerUsed = true;
    if (current) current.pointerInUse = true;
    startSound();
    post({ kind: kEventClick, x, y });
  }

  // --- full screen and sound off ------------------------------------------------
  const frame = document.getElementById('frame');
  const muteButton = document.getElementById('mute');
  const fullButton = document.getElementById('fullscreen');

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().catch(() => {});
    }
  }
  document.addEventListener('fullscreenchange', () => {
    store.set('fullscreen', document.fullscreenElement ? 'on' : 'off');
    fullButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    post({ kind: kEventRedraw });
  });

  function showMute() {
    muteButton.textContent = muted ? 'Sound: off' : 'Sound: on';
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
    document.title = muted ? 'Word Skills (sound off)' : 'Word Skills';
  }
  function toggleMute() {
    muted = !muted;
    store.set('sound', muted ? 'off' : 'on');
    showMute();
    if (current) current.muted = muted;
    post({ kind: kEventMute, value: muted ? 1 : 0 });
  }

  // The first key or tap of a visit may start sound and, as it was left,
  // full screen: browsers allow both only in answer to the user.
  function onFirstGesture() {
    startSound();
    if (store.get('fullscreen') === 'on' && !document.fullscreenElement) toggleFullscreen();
    window.removeEventListener('keydown', onFirstGesture, true);
    window.removeEventListener('pointerdown', onFirstGesture, true);
  }

  function install() {
    window.addEventListener('keydown', onFirstGesture, true);
    window.addEventListener('pointerdown', onFirstGesture, true);
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('pointerdown', startSound);
    canvas.addEventListener('pointerdown', onPointerDown);
    muteButton.addEventListener('click', (event) => {
      toggleMute();
      event.currentTarget.blur();
    });
    fullButton.addEventListener('click', (event) => {
      toggleFullscreen();
      event.currentTarget.blur();
    });
    showMute();
  }

  // A note from the program (the desktop puts it in the window's title).
  const statusLine = document.getElementById('status');
  let noteTimer = null;
  function showNote(text, forMs) {
    statusLine.textContent = text;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { statusLine.textContent = ''; }, forMs);
  }

  // A fresh page object for the next program.
  function newPage() {
    const page = {
      events: [],
      wake: null,
      muted,
      pointerInUse: pointerUsed,
      show,
      shoot,
      printPage: (...args) => WordSkillsPrintout.printPage(...args),
      note: showNote,
      attachSpeaker(source) {
        if (page !== current) return;
        fill = source;
        connectSpeaker(source !== null);
      },
      speakerActive(on) {
        if (page === current && fill) connectSpeaker(on);
      },
    };
    current = page;
    return page;
  }

  function endPage(page) {
    if (current !== page) return;
    fill = null;
    connectSpeaker(false);
    current = null;
  }

  return {
    install,
    newPage,
    endPage,
    typeKey,
    firstFrameMs: () => firstFrameMs,
    heardBlocks: () => heardBlocks,
    kUsages,
  };
})();
