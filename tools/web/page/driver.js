// The package in the page: runs the launcher, the game its exit status
// names, and the launcher again with the certificate, as the desktop's
// driver does, passing out.dat and in.dat (and every other file) through
// the page's working folder.
'use strict';

// The games of the menu (games.json, which the build turns into
// programs.js): the launcher's exit status for each. A game that this build
// has not made is "not part of this package".
const kGames = WordSkillsPrograms.games;
const kStatusGoodbye = 8;
// Ends of the virtual PC itself: bad settings, key script used up, closed.
const kPlatformEnds = [2, 3, 130];

const WordSkills = (() => {
  // The working folder: name -> bytes, as each program left it. A page
  // (a kiosk, a test) may add settings and files before this script runs:
  // window.wordskillsSettings = { env: {NAME: value}, files: {name: bytes} }.
  const folder = new Map();
  const settings = window.wordskillsSettings || {};
  const state = { phase: 'loading', program: '', status: null, runs: [], log: [] };
  const statusLine = document.getElementById('status');
  const loaded = new Map();

  function say(line) {
    state.log.push(line);
    console.log(line);
  }

  function loadScript(name) {
    if (!loaded.has(name)) {
      loaded.set(name, new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = name + '.js';
        script.onload = () => resolve(window['WordSkills_' + name]);
        script.onerror = () => reject(new Error('cannot load ' + name + '.js'));
        document.head.appendChild(script);
      }));
    }
    return loaded.get(name);
  }

  async function loadData() {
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
  async function run(program, args) {
    const factory = await loadScript(program);
    state.program = program;
    state.runs.push({ program, args });
    return new Promise((resolve) => {
      const page = WordSkillsHost.newPage();
      let ended = false;
      const module = {
        page,
        arguments: args,
        print: (line) => say(line),
        printErr: (line) => say(line),
        preRun: [() => {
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
        try {
          // The page owns the folder, whatever modes the program gave its files.
          module.FS.ignorePermissions = true;
          removeGone(module.FS);
          takeFolder(module.FS, kWork, '');
        } catch (e) {
          say('cannot read the working folder after ' + program + ': ' + e);
        }
        WordSkillsHost.endPage(page);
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

  // in.dat's two whole numbers, "SCORE POSSIBLE", or null.
  function score() {
    const bytes = folder.get('in.dat') || folder.get('IN.DAT');
    if (!bytes) return null;
    const lines = new TextDecoder('latin1').decode(bytes).split('\n').slice(0, 2)
      .map((line) => line.trim());
    return lines.length === 2 && lines.every((line) => /^[0-9]+$/.test(line)) ? lines : null;
  }

  // Plays a game; true when it earned a certificate: it ended well and left
  // its score (no in.dat survives from before). Otherwise the exit status
  // the run ends with.
  async function playGame(game) {
    folder.delete('in.dat');
    folder.delete('IN.DAT');
    const status = await run(game.program, []);
    if (kPlatformEnds.includes(status)) return status;
    let problem = null;
    if (status !== 0) problem = 'failed (exit status ' + status + ')';
    else if (!score()) problem = 'left no score';
    if (!problem) return true;
    say('the game "' + game.title + '" ' + problem + ', so there is no certificate');
    return status !== 0 ? status : 1;
  }

  async function play() {
    let certificate = false;
    for (;;) {
      state.phase = 'running';
      const status = await run('launcher', certificate ? ['certificate'] : []);
      certificate = false;
      if (status === kStatusGoodbye) return 0;
      const game = kGames.find((entry) => entry.status === status);
      if (game) {
        if (!programBuilt(game.program)) {
          say('"' + game.title + '" is not part of this package');
          return 1;
        }
        const played = await playGame(game);
        if (played !== true) return played;
        certificate = true;
        continue;
      }
      if (status === 0) say('the launcher failed (exit status 0)');
      else if (![1, ...kPlatformEnds].includes(status)) {
        say('the launcher ended with an unexpected status ' + status);
      }
      return status;
    }
  }

  function end(status) {
    state.phase = 'ended';
    state.status = status;
    const ended = document.getElementById('ended');
    document.getElementById('ended-text').textContent =
      status === 0 ? 'Goodbye!' : 'Word Skills has stopped (status ' + status + ').';
    ended.hidden = false;
    document.getElementById('again').focus();
  }

  async function start() {
    WordSkillsHost.install();
    WordSkillsTouch.install();
    WordSkillsPrintout.install();
    document.getElementById('again').addEventListener('click', () => {
      document.getElementById('ended').hidden = true;
      document.getElementById('again').blur();
      begin();
    });
    try {
      await loadData();
    } catch (error) {
      statusLine.textContent = String(error);
      state.phase = 'failed';
      return;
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
  };
})();
