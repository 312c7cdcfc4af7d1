// The package in the page: runs the launcher, the game its exit status
// names, and the launcher again with the certificate, as the desktop's
// driver does, passing out.dat and in.dat (and every other file) through
// the page's working folder.
'use strict';

// The games of the menu (games.list, which the build turns into
// programs.js), in the list's order. A game that this build has not made is
// "not part of this package". Which program follows which exit status, when
// a game has earned its certificate and what is said are the desktop
// driver's rules (driver/loop.cpp), compiled for the page as rules.js.
const kGames = WordSkillsPrograms.games;

const WordSkills = (() => {
  // The working folder: name -> bytes, as each program left it. A page
  // (a kiosk, a test) may add settings and files before this script runs:
  // window.wordskillsSettings = { env: {NAME: value}, files: {name: bytes} }.
  const folder = new Map();
  const settings = window.wordskillsSettings || {};
  const state = { phase: 'loading', program: '', status: null, runs: [], log: [] };
  const statusLine = document.getElementById('status');
  const loading = document.getElementById('loading');
  const loaded = new Map();

  // The driver's own lines and the programs' errors, for the page's end
  // message and for tests; the console gets none of them.
  function say(line) {
    state.log.push(line);
  }

  // A program's code: its script, then (when it starts) its WebAssembly. A
  // load that fails is forgotten, so that the next try fetches it again.
  function loadScript(name) {
    if (!loaded.has(name)) {
      const promise = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = name + '.js';
        script.onload = () => {
          const factory = window['WordSkills_' + name];
          if (factory) resolve(factory);
          else reject(new Error('cannot load ' + name + '.js'));
        };
        script.onerror = () => {
          script.remove();
          reject(new Error('cannot load ' + name + '.js'));
        };
        document.head.appendChild(script);
      });
      promise.catch(() => loaded.delete(name));
      loaded.set(name, promise);
    }
    return loaded.get(name);
  }

  // A sign of loading for a load that takes longer than 300 ms.
  const kLoadingSignMs = 300;

  // Says that `what` could not be fetched and waits for the child to try
  // again (or for the network to come back).
  function waitToRetry(what) {
    return new Promise((resolve) => {
      statusLine.replaceChildren(what + ' could not be loaded: the network may be down.');
      const again = document.createElement('button');
      again.type = 'button';
      again.id = 'retry';
      again.textContent = 'Try again';
      statusLine.appendChild(again);
      const retry = () => {
        window.removeEventListener('online', retry);
        statusLine.replaceChildren();
        resolve();
      };
      again.addEventListener('click', retry);
      window.addEventListener('online', retry);
    });
  }

  // Runs a program, trying again when its code does not come.
  async function runLoaded(program, args, what) {
    for (;;) {
      const status = await run(program, args);
      if (status !== kUnloaded) return status;
      await waitToRetry(what);
    }
  }

  // --- what the screen says, for screen readers ------------------------------
  // The programs' console text (the launcher's: the name entry, the printout's
  // questions) goes to a live region that holds the line asked now; at the
  // Epson question a line beside the picture says which answer works.
  const prompt = document.getElementById('prompt');
  let line = '';
  let lastLine = '';
  let promptTimer = null;
  function showEpsonNote() {
    if (statusLine.dataset.epson) return;
    statusLine.textContent = 'Any printer will do: the page prints to yours. Answer Y.';
    statusLine.dataset.epson = '1';
  }
  function showPrompt() {
    promptTimer = null;
    const text = (line.trim() || lastLine).trim();
    if (prompt.textContent !== text) prompt.textContent = text;
    if (/Epson Printer/.test(line)) {
      showEpsonNote();
    } else if (statusLine.dataset.epson) {
      statusLine.textContent = '';
      delete statusLine.dataset.epson;
    }
  }
  function consoleByte(code) {
    if (code === null || code === undefined) return;
    if (code === 10) {
      if (line.trim()) lastLine = line;
      line = '';
    } else if (code === 8) {
      line = line.slice(0, -1);
    } else if (code >= 32 && code < 127) {
      line += String.fromCharCode(code);
      // At once: the answer may come before the live region's next look.
      if (line.endsWith('Epson Printer')) showEpsonNote();
    }
    if (!promptTimer) promptTimer = setTimeout(showPrompt, 150);
  }
  let errorLine = '';
  let errorText = '';
  function errorByte(code) {
    if (code === null || code === undefined) return;
    if (code === 10) {
      if (errorLine) { say(errorLine); errorText = errorLine; }
      errorLine = '';
    } else {
      errorLine += String.fromCharCode(code);
    }
  }

  async function loadData() {
    await loadRules();
    await Promise.all(WordSkillsPrograms.data.map(async (name) => {
      const response = await fetch('data/' + name);
      if (!response.ok) throw new Error('cannot load data/' + name);
      folder.set(name, new Uint8Array(await response.arrayBuffer()));
    }));
    for (const [name, bytes] of Object.entries(settings.files || {})) {
      folder.set(name, bytes instanceof Uint8Array ? bytes : new TextEncoder().encode(bytes));
    }
  }

  const kWork = '/work';

  // A name ending in '/' is a folder (it may be empty).
  function putFolder(FS) {
    FS.mkdir(kWork);
    for (const [name, bytes] of folder) {
      const slash = name.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(kWork + '/' + name.slice(0, slash));
      if (slash !== name.length - 1) FS.writeFile(kWork + '/' + name, bytes);
    }
    FS.chdir(kWork);
  }

  function takeFolder(FS, path, prefix) {
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const full = path + '/' + name;
      let mode = 0;
      try {
        mode = FS.stat(full).mode;
      } catch (e) {
        say('cannot read ' + prefix + name + ' after ' + state.program + ' (error ' + e.errno + ')');
        continue;
      }
      if (FS.isDir(mode)) {
        folder.set(prefix + name + '/', new Uint8Array(0));
        takeFolder(FS, full, prefix + name + '/');
      } else if (FS.isFile(mode)) {
        folder.set(prefix + name, FS.readFile(full));
      }
    }
  }

  function removeGone(FS) {
    for (const name of [...folder.keys()]) {
      try { FS.stat(kWork + '/' + name); } catch (e) { folder.delete(name); }
    }
  }

  // Runs one program to its end; resolves with its exit status.
  // A program whose code could not be fetched (its run never began).
  const kUnloaded = 'unloaded';

  async function run(program, args) {
    const sign = setTimeout(() => { loading.hidden = false; }, kLoadingSignMs);
    const unsign = () => {
      clearTimeout(sign);
      loading.hidden = true;
    };
    let factory;
    try {
      factory = await loadScript(program);
    } catch (error) {
      unsign();
      say(String(error.message || error));
      return kUnloaded;
    }
    state.program = program;
    state.runs.push({ program, args });
    line = '';
    lastLine = '';
    showPrompt();
    return new Promise((resolve) => {
      const page = WordSkillsHost.newPage();
      let ended = false;
      let started = false;
      const module = {
        page,
        arguments: args,
        stdout: consoleByte,
        stderr: errorByte,
        preRun: [() => {
          started = true;
          unsign();
          // Just before the program's clock starts (embedding pages, tests).
          window.dispatchEvent(new CustomEvent('wordskills:program', { detail: { program, args } }));
          putFolder(module.FS);
          // The printer's page is drawn on the page (png: as on the desktop).
          module.ENV.WORDSKILLS_PRINTER = 'png:printout.png';
          Object.assign(module.ENV, settings.env || {});
        }],
        onExit: (status) => finish(status),
        onAbort: (what) => {
          say(program + ' stopped: ' + what);
          finish(1);
        },
      };
      function finish(status) {
        if (ended) return;
        ended = true;
        unsign();
        WordSkillsHost.endPage(page);
        if (!started) {
          // Its WebAssembly did not come: the folder is as it was.
          state.runs.pop();
          resolve(kUnloaded);
          return;
        }
        try {
          // The page owns the folder, whatever modes the program gave its files.
          module.FS.ignorePermissions = true;
          removeGone(module.FS);
          takeFolder(module.FS, kWork, '');
        } catch (e) {
          say('cannot read the working folder after ' + program + ': ' + e);
        }
        resolve(status);
      }
      factory(module).catch((error) => {
        say('cannot start ' + program + ': ' + error);
        finish(1);
      });
    });
  }

  function programBuilt(name) {
    return WordSkillsPrograms.programs.includes(name);
  }

  // The driver's rules (rules.js), loaded with the data files.
  let rules = null;
  async function loadRules() {
    if (rules) return;
    const module = await (await loadScript('rules'))({});
    const ask = (name, types, args) => JSON.parse(module.ccall(name, 'string', types, args));
    const bytesOf = (name) => folder.get(name) || folder.get(name.toUpperCase()) || null;
    rules = {
      afterLauncher: (status) => ask('wordskills_after_launcher', ['number'], [status]),
      afterGame: (game, status) => {
        const bytes = bytesOf('in.dat');
        return ask('wordskills_after_game', ['number', 'number', 'array', 'number'],
          [game, status, bytes || new Uint8Array(0), bytes ? bytes.length : -1]);
      },
      names: () => {
        const bytes = bytesOf('out.dat') || new Uint8Array(0);
        return ask('wordskills_names', ['array', 'number'], [bytes, bytes.length]);
      },
    };
  }

  // The certificate's line in the history the browser keeps. A history that
  // cannot be kept is said on the page; the game goes on.
  async function keep(game, points, possible) {
    const [first, last] = rules.names();
    try {
      await WordSkillsHistory.record(first, last, game.title, points, possible);
    } catch (error) {
      say('cannot keep the game in the history: ' + error);
      statusLine.textContent = 'This browser does not keep the history of games.';
    }
  }

  // Plays a game; true when it earned a certificate: it ended well and left
  // its score (no in.dat survives from before). Otherwise the exit status
  // the run ends with.
  async function playGame(index) {
    const game = kGames[index];
    folder.delete('in.dat');
    folder.delete('IN.DAT');
    const status = await runLoaded(game.program, [], 'The game "' + game.title + '"');
    const next = rules.afterGame(index, status);
    if (next.certificate) {
      await keep(game, next.score, next.possible);
      return true;
    }
    if (next.line) say(next.line);
    return next.status;
  }

  async function play() {
    let certificate = false;
    for (;;) {
      state.phase = 'running';
      WordSkillsPrintout.setNames(folder.get('out.dat') || folder.get('OUT.DAT'));
      const status = await runLoaded('launcher', certificate ? ['certificate'] : [], 'Word Skills');
      certificate = false;
      const next = rules.afterLauncher(status);
      if (next.game !== undefined) {
        const game = kGames[next.game];
        if (!programBuilt(game.program)) {
          say('"' + game.title + '" is not part of this package');
          return 1;
        }
        const played = await playGame(next.game);
        if (played !== true) return played;
        certificate = true;
        continue;
      }
      if (next.line) say(next.line);
      return next.status;
    }
  }

  function end(status) {
    state.phase = 'ended';
    state.status = status;
    const ended = document.getElementById('ended');
    // The goodbye ends on its picture, not on the dissolve after it.
    if (status === 0) WordSkillsHost.showStill();
    document.getElementById('ended-text').textContent = status === 0 ? 'Goodbye!'
      : 'Word Skills has stopped (status ' + status + ')' + (errorText ? ': ' + errorText : '.');
    ended.hidden = false;
    line = '';
    showPrompt();
    prompt.textContent = status === 0 ? 'Goodbye! Play again?' : document.getElementById('ended-text').textContent;
  }

  // A reload or a closed tab in the middle of a game asks first: the game
  // and the names would be lost (the history is kept).
  window.addEventListener('beforeunload', (event) => {
    if (state.phase !== 'running' || (state.program === 'launcher' && !folder.has('out.dat'))) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The site for offline visits and installing: fetched in the background
  // once the first picture shows, so that it does not slow the start.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || settings.noServiceWorker) return;
    const began = performance.now();
    const wait = () => {
      // A page that shows nothing (headless runs) registers after a while.
      if (!WordSkillsHost.firstFrameMs() && performance.now() - began < 3000) {
        setTimeout(wait, 250);
        return;
      }
      navigator.serviceWorker.register('sw.js').catch((error) => say('no offline copy: ' + error));
    };
    wait();
  }

  async function start() {
    WordSkillsHost.install();
    WordSkillsTouch.install();
    WordSkillsPrintout.install();
    WordSkillsHistory.install();
    document.getElementById('again').addEventListener('click', async () => {
      document.getElementById('ended').hidden = true;
      // A newer version of the site waiting to take over does so now,
      // between two runs, and the page starts again on it.
      const registration = navigator.serviceWorker && await navigator.serviceWorker.getRegistration();
      if (registration && registration.waiting && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
        registration.waiting.postMessage('activate');
        return;
      }
      begin();
    });
    registerServiceWorker();
    for (;;) {
      try {
        await loadData();
        break;
      } catch (error) {
        say(String(error));
        await waitToRetry('Word Skills');
      }
    }
    begin();
  }

  async function begin() {
    const keys = (settings.env || {}).WORDSKILLS_KEYS;
    // A new run of the driver starts its key script from the top.
    if (keys) folder.delete(keys + '.pos');
    end(await play());
  }

  start();
  return {
    state,
    folder,
    file: (name) => folder.get(name) || null,
    firstFrameMs: () => WordSkillsHost.firstFrameMs(),
    heardBlocks: () => WordSkillsHost.heardBlocks(),
    audioState: () => WordSkillsHost.audioState(),
  };
})();
