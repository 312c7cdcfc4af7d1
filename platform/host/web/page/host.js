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
  // The last picture that stood still for a while (the goodbye's, before it
  // dissolves), to end the visit on.
  const kStillMs = 1000;
  let still = null;
  let shownAt = 0;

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
    const now = performance.now();
    if (image && now - shownAt >= kStillMs) still = new ImageData(new Uint8ClampedArray(image.data), width, height);
    shownAt = now;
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

  // Puts back the last still picture; false when there was none.
  function showStill() {
    if (!still) return false;
    canvas.width = still.width;
    canvas.height = still.height;
    image = null;
    context.putImageData(still, 0, 0);
    return true;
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
  // or a tap, and a context made then can serve every program after. The
  // program renders blocks on this thread; an AudioWorklet on the audio
  // thread plays them from a short queue and asks for the next one. The
  // context is suspended after a second of silence and while the tab is
  // hidden, so that a page at a prompt costs the audio device nothing.
  const kSampleRate_hz = 48000;
  const kBlockSamples = 1024;
  const kQuietBeforeSuspendMs = 1000;
  const kWorklet = `
    class WordSkillsSpeaker extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.at = 0;
        this.queued = 0;
        this.asked = false;
        this.port.onmessage = (event) => {
          // 'flush': what is queued is dropped, and the next block asked for.
          if (event.data === 'flush') { this.queue = []; this.queued = 0; this.at = 0; this.asked = false; return; }
          this.queue.push(event.data);
          this.queued += event.data.length;
          this.asked = false;
        };
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        let i = 0;
        while (i < out.length && this.queue.length) {
          const block = this.queue[0];
          const n = Math.min(out.length - i, block.length - this.at);
          out.set(block.subarray(this.at, this.at + n), i);
          i += n;
          this.at += n;
          this.queued -= n;
          if (this.at === block.length) { this.queue.shift(); this.at = 0; }
        }
        out.fill(0, i);
        if (!this.asked && this.queued < ${2.5 * kBlockSamples}) {
          this.asked = true;
          this.port.postMessage(this.queued);
        }
        return true;
      }
    }
    registerProcessor('wordskills-speaker', WordSkillsSpeaker);`;
  let audio = null;
  let node = null; // the worklet, once its module has loaded
  let fill = null; // the running program's sample source
  let speakerOn = false; // the program has a sound sounding or to come
  let clipsPlaying = 0; // voice clips now sounding
  let quietTimer = null;
  let heardBlocks = 0; // blocks that were not silence, for the tests

  function startSound() {
    if (audio) {
      wakeAudio();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !window.AudioWorkletNode) return;
    try {
      audio = new Context({ sampleRate: kSampleRate_hz, latencyHint: 'interactive' });
    } catch (e) {
      return; // no sound on this device
    }
    const url = URL.createObjectURL(new Blob([kWorklet], { type: 'text/javascript' }));
    audio.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      node = new AudioWorkletNode(audio, 'wordskills-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
      node.port.onmessage = (event) => {
        // Topped up to three blocks: the program yields at least every 50 ms.
        for (let queued = event.data; queued < 3 * kBlockSamples && feed(); queued += kBlockSamples);
      };
      node.connect(audio.destination);
      wakeAudio();
    }).catch(() => { audio = null; });
  }

  // The next block for the worklet: the program's, or nothing (the worklet
  // plays silence) while no sound is sounding or to come.
  function feed() {
    if (!node || !fill || !speakerOn) return false;
    const samples = new Float32Array(kBlockSamples);
    fill(samples, samples.length);
    if (samples.some((sample) => sample !== 0)) heardBlocks += 1;
    node.port.postMessage(samples, [samples.buffer]);
    return true;
  }

  function sounding() {
    return (speakerOn && fill !== null) || clipsPlaying > 0;
  }

  // Runs the context while something sounds and the tab shows; suspends it
  // a second after the last sound, and at once when the tab is hidden.
  function wakeAudio() {
    if (!audio) return;
    const wanted = sounding() && document.visibilityState !== 'hidden';
    if (wanted) {
      clearTimeout(quietTimer);
      quietTimer = null;
      if (audio.state === 'suspended') audio.resume().catch(() => {});
    } else if (document.visibilityState === 'hidden') {
      clearTimeout(quietTimer);
      quietTimer = null;
      if (audio.state === 'running') audio.suspend().catch(() => {});
    } else if (!quietTimer && audio.state === 'running') {
      quietTimer = setTimeout(() => {
        quietTimer = null;
        if (!sounding() && audio.state === 'running') audio.suspend().catch(() => {});
      }, kQuietBeforeSuspendMs);
    }
  }
  document.addEventListener('visibilitychange', wakeAudio);

  function setSpeaker(on) {
    if (on === speakerOn) return;
    speakerOn = on;
    if (node) node.port.postMessage('flush');
    wakeAudio();
  }

  // Plays a recorded clip (mono samples at `rate` Hz) through the page's
  // context; resolves when it has ended (at once without sound).
  function playClip(samples, rate) {
    startSound();
    if (!audio || muted) return Promise.resolve();
    const buffer = audio.createBuffer(1, samples.length, rate);
    buffer.copyToChannel(samples instanceof Float32Array ? samples : Float32Array.from(samples), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    clipsPlaying += 1;
    wakeAudio();
    return new Promise((resolve) => {
      source.onended = () => {
        clipsPlaying -= 1;
        wakeAudio();
        resolve();
      };
      source.start();
    });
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
  const kModShift = 1, kModAlt = 4, kModNumLock = 8;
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

  // The browser keeps its own keys: reload (F5), Tab, the other function
  // keys and every Ctrl or Cmd shortcut (zoom, new tab, copy); the programs
  // use none of them. F11 and F12 are the page's, as in the desktop window.
  function browserKey(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (event.metaKey || (event.ctrlKey && !altGraph)) return true;
    if (event.code === 'Tab') return true;
    return /^F([1-9]|10)$/.test(event.code);
  }

  function onKeyDown(event) {
    if (event.target instanceof HTMLButtonElement && (event.code === 'Enter' || event.code === 'Space')) {
      return; // a button reached with Tab takes its own keys (and gives up the focus)
    }
    if (event.target instanceof HTMLAnchorElement && event.code === 'Enter') return;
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
    if (browserKey(event)) return;
    const usage = kUsages[event.code] || 0;
    const printable = event.key.length === 1 && event.key.charCodeAt(0) < 127;
    const character = printable ? event.key.charCodeAt(0) : 0;
    if (!usage && !character) return;
    event.preventDefault();
    const modifiers =
      (event.shiftKey ? kModShift : 0) | (event.altKey ? kModAlt : 0) |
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

  // The page's buttons and links never keep the keyboard: a press does not
  // focus them, and one reached with Tab lets go once used, so that Enter
  // and Space go on reaching the program.
  function keepFocusOffControls() {
    document.addEventListener('mousedown', (event) => {
      if (event.target.closest && event.target.closest('button, a')) event.preventDefault();
    });
    document.addEventListener('click', (event) => {
      const control = event.target.closest && event.target.closest('button, a');
      if (control) setTimeout(() => control.blur(), 0);
    });
  }

  // --- full screen and sound off ------------------------------------------------
  // The player (the picture, the touch keys and the buttons) fills the
  // screen, so that a tablet keeps its keys.
  const player = document.getElementById('player');
  const muteButton = document.getElementById('mute');
  const fullButton = document.getElementById('fullscreen');

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (player.requestFullscreen) {
      player.requestFullscreen().catch(() => {});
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
  // Old Zover's voice: the browser's own speech, in English of the
  // browser's language where it is English, else American English; a
  // little slower than the usual for a child. Without speech it is silent.
  const speech = window.speechSynthesis || null;
  const voiceLanguage = /^en\b/i.test(navigator.language || '') ? navigator.language : 'en-US';
  const kVoiceRate = 0.85;
  function say(text) {
    if (!speech) return;
    speech.cancel();
    if (muted) return;
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = voiceLanguage;
    utterance.rate = kVoiceRate;
    speech.speak(utterance);
  }
  function stopSaying() {
    if (speech) speech.cancel();
  }

  function toggleMute() {
    muted = !muted;
    if (muted) stopSaying();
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
    keepFocusOffControls();
    muteButton.addEventListener('click', toggleMute);
    fullButton.addEventListener('click', toggleFullscreen);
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
      say(text) {
        if (page === current) say(text);
      },
      stopSaying,
      attachSpeaker(source) {
        if (page !== current) return;
        fill = source;
        setSpeaker(source !== null);
      },
      speakerActive(on) {
        if (page === current && fill) setSpeaker(on);
      },
    };
    current = page;
    return page;
  }

  function endPage(page) {
    if (current !== page) return;
    stopSaying();
    fill = null;
    setSpeaker(false);
    current = null;
  }

  return {
    install,
    newPage,
    endPage,
    typeKey,
    playClip,
    showStill,
    muted: () => muted,
    audioState: () => (audio ? audio.state : 'none'),
    firstFrameMs: () => firstFrameMs,
    heardBlocks: () => heardBlocks,
    kUsages,
  };
})();
