// The browser edition in a real browser (the system's Chromium, headless):
// the whole package from the name entry to the goodbye under a key script,
// its screens compared pixel for pixel with the desktop's headless shots of
// the same run, the files it leaves in the page's working folder, the
// printout on the page, a real key typed, and the processor time a prompt
// costs in the renderer.
//   node browser_test.mjs SITE-FOLDER DESKTOP-DRIVER
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const [site, driver] = process.argv.slice(2).map((arg) => path.resolve(arg));
if (!site || !driver) {
  console.error('usage: node browser_test.mjs SITE-FOLDER DESKTOP-DRIVER');
  process.exit(2);
}

// One run of the whole package: line ends type nothing, a blank is Space.
// Two words (Enter, Enter: the first root with the first ending, then N to
// see the word meant), a printout, then Quit from the menu.
const kKeys =
  '<shot name-entry>Anna<Enter><shot last-name>Smith<Enter><shot door> <shot menu><Enter>n1 2<shot turn>\n' +
  '<Enter><Enter>n <Enter><Enter>n <shot certificate> <shot ask-printout>yy<shot printer-ready> \n' +
  '<shot menu-again><Up><Enter>\n';
// The menu's other two games, to their certificates.
const kOtherKeys =
  'Anna<Enter>Smith<Enter> <shot menu><Down><Enter>n2<shot abc-words>2<shot abc-turn>\n' +
  '<Down><Enter><Down><Enter><Enter> <Enter>n<Enter>n<Enter>n <shot certificate-abc> n\n' +
  '<shot menu-compound><Down><Down><Enter>n1<shot compound-words>2<shot compound-turn>\n' +
  '<Enter>n <Enter>n <shot certificate-compound> n<shot menu-last><Up><Enter>\n';
const kOtherShots = ['abc-words', 'abc-turn', 'certificate-abc', 'menu-compound', 'compound-words',
  'compound-turn', 'certificate-compound', 'menu-last'];
const kShots = ['name-entry', 'last-name', 'door', 'menu', 'turn', 'certificate', 'ask-printout',
  'printer-ready', 'menu-again'];
const kClockStart = '10:00:00';
// The page as a child sees it, kept beside the site for a person to look at.
const screens = path.join(site, '..', 'screens');
fs.mkdirSync(screens, { recursive: true });
const kPromptLimit = 0.01; // of a core
const kMeasureMs = 5000;
const kSettleMs = 3000;
const kIntroMs = 12000; // of the intro's 17 s or so before the name entry

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed += 1;
    console.log('PASS ' + name + (detail ? ': ' + detail : ''));
  } else {
    failed += 1;
    console.log('FAIL ' + name + (detail ? ': ' + detail : ''));
  }
}

// --- the desktop's runs of the same scripts ----------------------------------
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wordskills-web-'));
function runDesktop(name, keys) {
  const folder = path.join(work, name);
  fs.mkdirSync(path.join(folder, 'shots'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'keys.txt'), keys);
  const desktop = spawnSync(driver, [], {
    cwd: folder,
    env: {
      ...process.env,
      XDG_DATA_HOME: path.join(folder, 'home'),
      WORDSKILLS_VIDEO: 'headless',
      WORDSKILLS_KEYS: 'keys.txt',
      WORDSKILLS_SHOTS: 'shots',
      WORDSKILLS_CLOCK_START: kClockStart,
      WORDSKILLS_PRINTER: 'png:printout.png',
      WORDSKILLS_WORK: path.join(folder, 'run'),
    },
    encoding: 'utf8',
  });
  if (desktop.status !== 0) {
    console.error(desktop.stderr);
    console.error('the desktop run ' + name + ' ended with ' + desktop.status);
    process.exit(1);
  }
  return (file) => fs.readFileSync(path.join(folder, file));
}
const desktopFile = runDesktop('affix', kKeys);
const desktopOtherFile = runDesktop('other', kOtherKeys);

// --- the page, served from this machine only --------------------------------
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.json': 'application/json',
};
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
  response.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = 'http://127.0.0.1:' + server.address().port + '/index.html';

const which = spawnSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' });
const executablePath = which.stdout.trim();
// Playwright gives the browser a fresh profile (--user-data-dir) of its own.
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({
  executablePath, args, headless: true, env: { ...process.env, TZ: 'UTC' },
});
const newPage = async (options = {}) => {
  const context = await browser.newContext({ viewport: { width: 960, height: 800 }, ...options });
  const page = await context.newPage();
  watch(page);
  return page;
};
const problems = [];

// Processor seconds of the browser's renderer processes (all their threads),
// from /proc: the browser is a descendant of this process.
function rendererSeconds() {
  const processes = [];
  for (const pid of fs.readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      const cmdline = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8');
      const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.push({ pid: Number(pid), ppid: Number(fields[1]), cmdline,
        ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of processes) {
      if (!ours.has(p.pid) && ours.has(p.ppid)) { ours.add(p.pid); grew = true; }
    }
  }
  const ticks = processes.filter((p) => ours.has(p.pid) && p.cmdline.includes('--type=renderer'))
    .reduce((sum, p) => sum + p.ticks, 0);
  return ticks / 100; // USER_HZ
}

function watch(page) {
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
}

// Decodes PNG bytes in the page (as the browser shows them): RGBA pixels.
async function pixelsOf(page, pngs, withData = true) {
  return page.evaluate(async ({ list, withData }) => {
    const out = [];
    for (const base64 of list) {
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let ink = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] < 128) ink += 1;
      out.push({ width: bitmap.width, height: bitmap.height, data: withData ? Array.from(data) : [], ink });
    }
    return out;
  }, { list: pngs.map((png) => Buffer.from(png).toString('base64')), withData });
}

function differing(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
      count += 1;
    }
  }
  return count;
}

// Whether the canvas comes to show the PNG within limitMs (compared in the
// page, ten times a second).
async function showsShot(page, png, limitMs) {
  return page.evaluate(async ({ base64, limitMs }) => {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const wanted = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    wanted.drawImage(bitmap, 0, 0);
    const want = wanted.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.getElementById('screen');
    const same = () => {
      if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) return false;
      const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 0; i < have.length; i += 4) {
        if (have[i] !== want[i] || have[i + 1] !== want[i + 1] || have[i + 2] !== want[i + 2]) return false;
      }
      return true;
    };
    for (const end = performance.now() + limitMs; performance.now() < end;) {
      if (same()) return true;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return same();
  }, { base64: Buffer.from(png).toString('base64'), limitMs });
}

// --- 1: the whole run, twice ----------------------------------------------------
// The page's working folder after the run, name -> bytes.
async function folderOf(page) {
  const folder = await page.evaluate(() => {
    const files = {};
    for (const [name, bytes] of WordSkills.folder) {
      let text = '';
      for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      files[name] = btoa(text);
    }
    return files;
  });
  return (name) => (name in folder ? Buffer.from(folder[name], 'base64') : null);
}

// Plays the key script to the goodbye. In a window the page's clock moves
// only as the test moves it on (the programs' waits are timers), as fast as
// it can; headless the programs keep their own virtual clock.
async function playWhole(page, what, env, keys = kKeys) {
  await page.addInitScript(({ keys, env }) => {
    window.wordskillsSettings = {
      env: { WORDSKILLS_KEYS: 'keys.txt', WORDSKILLS_SHOTS: 'shots', ...env },
      files: { 'keys.txt': keys, 'shots/': '' },
    };
  }, { keys, env });
  await page.goto(url);
  const began = Date.now();
  for (let step = 0; step < 2400; ++step) {
    const phase = await page.evaluate(() => typeof WordSkills !== 'undefined' && WordSkills.state.phase);
    if (phase === 'ended' || phase === 'failed') break;
    if (env.WORDSKILLS_VIDEO === 'headless') await page.waitForTimeout(50);
    else await page.clock.runFor(1000);
  }
  const state = await page.evaluate(() => WordSkills.state);
  check(what + ': the whole run ends with the goodbye', state.phase === 'ended' && state.status === 0,
    'status ' + state.status + ', programs ' +
    state.runs.map((run) => run.program + (run.args.length ? ' ' + run.args.join(' ') : '')).join(', ') +
    ', ' + (Date.now() - began) + ' ms');
  return folderOf(page);
}

async function compareShots(page, what, pageFile, names, reference = desktopFile) {
  const shown = names.map((name) => pageFile('shots/' + name + '.png'));
  const missing = names.filter((name, i) => !shown[i]);
  check(what + ': every shot taken', missing.length === 0, missing.join(' '));
  const present = names.filter((name, i) => shown[i]);
  const wanted = await pixelsOf(page, present.map((name) => reference('shots/' + name + '.png')));
  const mine = await pixelsOf(page, present.map((name) => pageFile('shots/' + name + '.png')));
  fs.mkdirSync(path.join(work, what), { recursive: true });
  present.forEach((name, i) => {
    fs.writeFileSync(path.join(work, what, name + '.png'), pageFile('shots/' + name + '.png'));
    const count = differing(mine[i], wanted[i]);
    check(what + ': canvas = desktop shot ' + name, count === 0,
      mine[i].width + 'x' + mine[i].height + ', ' + count + ' pixels differ');
  });
}

// 1a: the programs on the virtual clock in the page (WORDSKILLS_VIDEO=headless):
// the very run of the desktop, each shot put on the canvas and read back.
{
  const page = await newPage();
  const pageFile = await playWhole(page, 'virtual clock',
    { WORDSKILLS_VIDEO: 'headless', WORDSKILLS_CLOCK_START: kClockStart });
  for (const name of ['out.dat', 'in.dat']) {
    const mine = pageFile(name);
    check('virtual clock: ' + name + ' as the desktop leaves it',
      mine !== null && mine.equals(desktopFile('run/' + name)),
      mine === null ? 'missing' : JSON.stringify(mine.toString('latin1')));
  }
  await compareShots(page, 'virtual clock', pageFile, kShots);
  // The printout: the desktop's page, drawn by the browser.
  const printed = pageFile('printout.png');
  if (!printed) {
    check('virtual clock: printout on the page', false, 'no printout.png');
  } else {
    const [mine, theirs] = await pixelsOf(page, [printed, desktopFile('printout.png')], false);
    const ratio = mine.ink / Math.max(1, theirs.ink);
    check('virtual clock: printout as the desktop draws it', mine.width === theirs.width &&
      mine.height === theirs.height && ratio > 0.95 && ratio < 1.05,
      mine.width + 'x' + mine.height + ', ink ' + mine.ink + ' vs ' + theirs.ink);
    const shownOnPage = await page.evaluate(() => {
      const paper = document.getElementById('paper');
      return !document.getElementById('printout').hidden && paper.style.width;
    });
    await page.screenshot({ path: path.join(screens, 'goodbye.png') });
    await page.locator('#printout').scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(screens, 'printout.png') });
    check('virtual clock: printout shown at true size', Math.abs(parseFloat(shownOnPage) - mine.width / 288) < 1e-3 &&
      shownOnPage.endsWith('in'), String(shownOnPage));
  }
  await page.context().close();
}

// 1c: the menu's other two games, on the virtual clock in the page.
{
  const page = await newPage();
  const pageFile = await playWhole(page, 'other games',
    { WORDSKILLS_VIDEO: 'headless', WORDSKILLS_CLOCK_START: kClockStart }, kOtherKeys);
  const scores = pageFile('in.dat');
  check('other games: in.dat as the desktop leaves it',
    scores !== null && scores.equals(desktopOtherFile('run/in.dat')),
    scores === null ? 'missing' : JSON.stringify(scores.toString('latin1')));
  await compareShots(page, 'other games', pageFile, kOtherShots, desktopOtherFile);
  await page.context().close();
}

// 1b: the page as a child has it (the window host: frames, waits, its
// clock), on a fake clock that the test moves on. The words of a turn come
// from the time of day, so only the screens before and after the game are
// the desktop's.
{
  const page = await newPage();
  await page.clock.install({ time: Date.UTC(2027, 0, 4, 10, 0, 0) });
  const pageFile = await playWhole(page, 'page', {});
  const out = pageFile('out.dat');
  check('page: out.dat as the desktop leaves it', out !== null && out.equals(desktopFile('run/out.dat')),
    out === null ? 'missing' : JSON.stringify(out.toString('latin1')));
  const scores = pageFile('in.dat');
  check('page: in.dat holds the score of 6', scores !== null && /^ *[0-9]+ *\r\n *6 *\r\n$/.test(scores.toString('latin1')),
    scores === null ? 'missing' : JSON.stringify(scores.toString('latin1')));
  await compareShots(page, 'page', pageFile, ['name-entry', 'last-name', 'menu', 'ask-printout', 'menu-again']);

  await page.context().close();
}

// --- 2: real time, real keys: first frame, processor use, touch, sound -------
// A tablet: the touch row shows, and the last name is tapped on it.
{
  const page = await newPage({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const nameEntry = desktopFile('shots/name-entry.png');
  const loadStarted = Date.now();
  await page.goto(url);
  // The intro's cost, measured before the test looks at the canvas.
  const introStart = rendererSeconds();
  const introStartMs = Date.now();
  await page.waitForTimeout(kIntroMs);
  const introCpu = (rendererSeconds() - introStart) / ((Date.now() - introStartMs) / 1000);
  const atPrompt = await showsShot(page, nameEntry, 30000);
  const firstFrame = await page.evaluate(() => WordSkills.firstFrameMs());
  check('the name entry comes in real time', atPrompt,
    'first frame ' + Math.round(firstFrame) + ' ms after the page began loading; ' +
    ((Date.now() - loadStarted) / 1000).toFixed(1) + ' s to the prompt; renderer ' +
    (100 * introCpu).toFixed(1) + '% of a core during the intro');
  await page.screenshot({ path: path.join(screens, 'tablet-name-entry.png') });
  // Settled: the browser may still be compiling the program's hot code.
  await page.waitForTimeout(kSettleMs);
  const before = rendererSeconds();
  const beforeMs = Date.now();
  await page.waitForTimeout(kMeasureMs);
  const promptCpu = (rendererSeconds() - before) / ((Date.now() - beforeMs) / 1000);
  check('a prompt costs under 1% of a core in the renderer', promptCpu < kPromptLimit,
    (100 * promptCpu).toFixed(2) + '% over ' + kMeasureMs / 1000 + ' s');

  // A real key: the name as typed shows as the desktop's shot after it.
  await page.keyboard.type('Anna');
  await page.keyboard.press('Enter');
  check('keys typed on the page reach the program',
    await showsShot(page, desktopFile('shots/last-name.png'), 5000));
  await page.screenshot({ path: path.join(screens, 'tablet-last-name.png') });

  // The touch row: the letters for the name, Enter, a key for the doorbell
  // (whose tone is the first sound after a key).
  const row = page.locator('#touch');
  check('the touch row shows on a touch screen, with the letters for the name',
    await row.isVisible() && await row.locator('.letters').isVisible());
  for (const letter of 'SMITH') await row.getByRole('button', { name: letter, exact: true }).tap();
  await row.getByRole('button', { name: 'Enter', exact: true }).tap();
  check('keys tapped on the touch row reach the program: the door',
    await showsShot(page, desktopFile('shots/door.png'), 5000));
  await row.getByRole('button', { name: 'Space', exact: true }).tap();
  check('keys tapped on the touch row reach the program: the menu',
    await showsShot(page, desktopFile('shots/menu.png'), 45000));
  const heard = await page.evaluate(() => WordSkills.heardBlocks());
  check('the speaker sounds on the page after the first key', heard > 0, heard + ' blocks of sound');
  await row.getByRole('button', { name: 'ABC' }).tap();
  check('ABC folds the letters away', !(await row.locator('.letters').isVisible()));
  await page.screenshot({ path: path.join(screens, 'tablet-menu.png') });
  await page.context().close();
}

// --- 3: taps on the canvas: a turn of each game, on a phone and a tablet -------
// A touch screen shows the buttons from the start. The places are the middle
// of what the screens draw there (the buttons' frames, the lists' rows, the
// key caps); the name is the only thing typed, by the key script. The page's
// clock is the test's: each tap comes once the scene before it has played.
async function tapThrough(viewport, isMobile) {
  const what = 'taps at ' + viewport.width + 'x' + viewport.height;
  const page = await newPage({ viewport, hasTouch: true, isMobile });
  await page.clock.install({ time: Date.UTC(2027, 0, 4, 10, 0, 0) });
  await page.addInitScript(() => {
    window.wordskillsSettings = { env: { WORDSKILLS_KEYS: 'keys.txt' },
      files: { 'keys.txt': 'Anna<Enter>Smith<Enter>' } };
  });
  await page.goto(url);
  const settle = (ms = 20000) => page.clock.runFor(ms);
  const program = () => page.evaluate(() => {
    const runs = WordSkills.state.runs;
    const last = runs[runs.length - 1];
    return last ? (last.program + ' ' + last.args.join(' ')).trim() : '';
  });
  const until = async (wanted, steps = 40) => {
    for (let step = 0; step < steps && !wanted(await program()); ++step) await settle(5000);
    const reached = wanted(await program());
    await settle();
    return reached;
  };
  // The picture's pixel (x, y) on the canvas, wherever the page puts it.
  const tap = async (x, y, ms) => {
    const box = await page.locator('#screen').boundingBox();
    await page.touchscreen.tap(box.x + (x + 0.5) * box.width / 320, box.y + (y + 0.5) * box.height / 200);
    await settle(ms);
  };
  await settle(60000); // the intro and the name
  await settle(60000);
  const menuEntry = [90, 104, 118, 132]; // x 32 lies in every entry, Quit the narrowest
  const rows = [81, 96, 112, 132];
  const games = ['affixgame', 'abcgame', 'compoundgame'];
  await tap(160, 100, 90000); // the doorbell, the greeting, the menu
  for (let game = 0; game < 3; ++game) {
    // A tap that comes while the menu still draws itself is dropped, as a
    // key would be: tapped again.
    for (let tries = 0; tries < 3; ++tries) {
      await tap(32, menuEntry[game], 1000);
      if (await until((running) => running === games[game], 12)) break;
    }
    await tap(298, 59); // N: no instructions
    await tap(18, 155); // level 1
    await tap(18, 171); // 2 words
    // Picks until the turn is judged, whatever the lists hold: a row of
    // each list, N at "Try again?", then Esc's key cap ends the game.
    for (let row = 0; row < 4 && (await program()) === games[game]; ++row) {
      await tap(64, rows[row]);
      await tap(256, rows[row]);
      await tap(186, 131);
      await tap(301, 188);
    }
    await until((running) => running === 'launcher certificate');
    const scores = await page.evaluate(() => {
      for (const [name, bytes] of WordSkills.folder) {
        if (name === 'in.dat') return String.fromCharCode(...bytes);
      }
      return '';
    });
    check(what + ': a turn of ' + games[game] + ' played by taps', /^ *[0-9]+ *\r\n *3 *\r\n$/.test(scores),
      JSON.stringify(scores));
    await page.screenshot({ path: path.join(screens, 'taps-' + viewport.width + '-' + games[game] + '.png') });
    await tap(160, 100); // the certificate
    await tap(254, 4, 60000); // [ N ]: no printout; the menu again
  }
  await tap(32, menuEntry[3]); // Quit
  for (let step = 0; step < 20; ++step) {
    if ((await page.evaluate(() => WordSkills.state.phase)) === 'ended') break;
    await settle();
  }
  const state = await page.evaluate(() => WordSkills.state);
  check(what + ': the goodbye, by taps only after the name', state.phase === 'ended' && state.status === 0,
    'status ' + state.status + ', programs ' + state.runs.map((run) => run.program).join(', '));
  await page.context().close();
}
await tapThrough({ width: 390, height: 844 }, true);
await tapThrough({ width: 1024, height: 768 }, false);

// --- the download -------------------------------------------------------------
{
  let raw = 0;
  let packed = 0;
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else {
        const bytes = fs.readFileSync(full);
        raw += bytes.length;
        packed += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(site);
  console.log('download: ' + (raw / 1024).toFixed(0) + ' KiB, ' + (packed / 1024).toFixed(0) + ' KiB with gzip');
}

check('no errors on the page', problems.length === 0, problems.slice(0, 5).join(' | '));
await browser.close();
server.close();
if (failed === 0) fs.rmSync(work, { recursive: true, force: true });
else console.log('the desktop run is kept in ' + work);
console.log(passed + ' passed, ' + failed + ' failed');
process.exit(failed === 0 ? 0 : 1);
