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
      WORDSKILLS_VOICE_LOG: 'voice.log',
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
// One family's browser, visited again and again (its IndexedDB stays).
const family = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: 'block' });
const familyPage = async () => {
  const page = await family.newPage();
  watch(page);
  return page;
};
const problems = [];

// Processor seconds of the browser's renderer processes and its audio
// service (all their threads), from /proc: the browser is a descendant of
// this process.
function rendererSeconds(which = ['--type=renderer', '--utility-sub-type=audio.mojom.AudioService']) {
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
  const ticks = processes.filter((p) => ours.has(p.pid) && which.some((flag) => p.cmdline.includes(flag)))
    .reduce((sum, p) => sum + p.ticks, 0);
  return ticks / 100; // USER_HZ
}

function watch(page) {
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    // (The fetches that the test itself makes fail are no problem.)
    if (message.type() === 'error' && !message.text().includes('ERR_INTERNET_DISCONNECTED')) {
      problems.push(message.text());
    }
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

// Where the ink of a one-page PDF lies: the white margins around it in mm,
// from the page drawn by poppler at 50 pixels per inch (PGM).
function inkBox(pdf) {
  const file = path.join(work, 'page.pdf');
  fs.writeFileSync(file, pdf);
  const info = spawnSync('pdfinfo', [file], { encoding: 'utf8' });
  const pages = Number((/Pages:\s+(\d+)/.exec(info.stdout) || [])[1]);
  const drawn = spawnSync('pdftoppm', ['-r', '50', '-gray', '-f', '1', '-l', '1', file], { maxBuffer: 1 << 26 });
  if (drawn.status !== 0) return null;
  const pgm = drawn.stdout;
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(pgm.toString('latin1', 0, 40));
  if (!header) return null;
  const [width, height] = [Number(header[1]), Number(header[2])];
  const data = pgm.subarray(header[0].length);
  let [left, right, top, bottom] = [width, -1, height, -1];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (data[y * width + x] < 128) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  }
  if (right < 0) return null;
  const mm = (pixels) => Math.round(pixels / 50 * 25.4 * 10) / 10;
  return { pages, left: mm(left), right: mm(width - 1 - right), top: mm(top), bottom: mm(height - 1 - bottom) };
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
  const page = await familyPage();
  // What the page said beside the picture and to screen readers, and what
  // went to the console.
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  await page.addInitScript(() => {
    window.said = { status: [], prompt: [] };
    document.addEventListener('DOMContentLoaded', () => {
      for (const name of ['status', 'prompt']) {
        const element = document.getElementById(name);
        new MutationObserver(() => window.said[name].push(element.textContent))
          .observe(element, { childList: true, characterData: true, subtree: true });
      }
    });
  });
  const pageFile = await playWhole(page, 'virtual clock',
    { WORDSKILLS_VIDEO: 'headless', WORDSKILLS_CLOCK_START: kClockStart, WORDSKILLS_VOICE_LOG: 'voice.log' });
  const voiceLog = pageFile('voice.log');
  check('virtual clock: the voice log as the desktop writes it',
    voiceLog !== null && voiceLog.length > 0 && voiceLog.equals(desktopFile('voice.log')),
    voiceLog === null ? 'missing' : voiceLog.toString('utf8').split('\n').length + ' lines');
  const said = await page.evaluate(() => window.said);
  check('virtual clock: the launcher\'s questions in the live region, the Epson note beside the picture, ' +
    'nothing in the console', said.prompt.some((text) => /Would You Like A Printout|Epson Printer/.test(text)) &&
    said.status.some((text) => text.includes('Any printer will do')) &&
    !consoleLines.some((text) => /Anna|Printout/.test(text)),
  said.prompt.length + ' prompts, ' + said.status.length + ' notes, ' + consoleLines.length + ' console lines');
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
    const shown = await page.evaluate(() => {
      const dialog = document.getElementById('printout');
      const box = dialog.getBoundingClientRect();
      return { open: dialog.open, width: document.getElementById('paper').style.width,
        inView: box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth,
        png: document.getElementById('save').download, pdf: document.getElementById('save-pdf').download };
    });
    await page.screenshot({ path: path.join(screens, 'printout.png') });
    check('virtual clock: printout shown in a dialog in view, at true size when printed', shown.open && shown.inView &&
      Math.abs(parseFloat(shown.width) - mine.width / 288) < 1e-3 && shown.width.endsWith('in'), JSON.stringify(shown));
    const day = await page.evaluate(() => new Date().toISOString().slice(0, 10));
    check('virtual clock: the printout is saved under the child\'s name and the day',
      shown.png === 'Certificate Anna Smith ' + day + '.png' && shown.pdf === 'Certificate Anna Smith ' + day + '.pdf',
      shown.png + ', ' + shown.pdf);
    // The browser's print of it and the saved PDF: the certificate in the
    // middle of the sheet, as the desktop's PDF has it.
    await page.waitForFunction(() => document.getElementById('save-pdf').href.startsWith('blob:'));
    const saved = Buffer.from(await page.evaluate(async () => {
      const bytes = new Uint8Array(await (await fetch(document.getElementById('save-pdf').href)).arrayBuffer());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      return btoa(text);
    }), 'base64');
    // The sheet the page's PDF uses for this browser's language.
    const format = await page.evaluate(() => (/^en-(US|CA)$/.test(navigator.language) ? 'Letter' : 'A4'));
    const printedInk = inkBox(await page.pdf({ format }));
    const savedInk = inkBox(saved);
    check('virtual clock: the saved PDF has the ink where the browser prints it', printedInk && savedInk &&
      ['left', 'right', 'top', 'bottom'].every((side) => Math.abs(printedInk[side] - savedInk[side]) <= 1) &&
      savedInk.pages === 1, JSON.stringify(printedInk) + ' ' + JSON.stringify(savedInk));
    // The paper's edges drawn: the page in the middle of the sheet.
    await page.addStyleTag({ content: '#paper { outline: 0.5mm solid #000; outline-offset: -0.5mm; }' });
    const sheet = inkBox(await page.pdf({ format }));
    check('virtual clock: the certificate printed by the browser is centred with margins of 10 mm or more',
      sheet !== null && sheet.pages === 1 && Math.min(sheet.left, sheet.right, sheet.top, sheet.bottom) >= 10 &&
      Math.abs(sheet.left - sheet.right) < 2 && Math.abs(sheet.top - sheet.bottom) < 2,
      sheet === null ? 'no ink' : format + ' ' + JSON.stringify(sheet));
  }
}

// 1c: the menu's other two games, on the virtual clock in the page.
{
  const page = await familyPage();
  const pageFile = await playWhole(page, 'other games',
    { WORDSKILLS_VIDEO: 'headless', WORDSKILLS_CLOCK_START: kClockStart }, kOtherKeys);
  const scores = pageFile('in.dat');
  check('other games: in.dat as the desktop leaves it',
    scores !== null && scores.equals(desktopOtherFile('run/in.dat')),
    scores === null ? 'missing' : JSON.stringify(scores.toString('latin1')));
  await compareShots(page, 'other games', pageFile, kOtherShots, desktopOtherFile);
  // One certificate on the visit before, two on this one: the history the
  // browser keeps has all three, and the report shows them.
  const history = await page.evaluate(() => WordSkillsHistory.history());
  const lines = (history || '').trim().split('\n');
  check('history: three certificates over two visits, as the desktop writes them', lines.length === 4 &&
    lines[0] === 'date,time,first_name,last_name,game,score,possible' &&
    /^\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,Anna,Smith,Prefixes & Suffixes,0,6$/.test(lines[1]) &&
    /,Anna,Smith,Zov-A-Betical Order,\d+,\d+$/.test(lines[2]) && /,Anna,Smith,Compound Words,\d+,\d+$/.test(lines[3]),
    JSON.stringify(lines));
  await page.locator('#report').click();
  const report = await page.locator('#progress .report').first();
  await report.waitFor();
  const rows = await report.locator('tr').count();
  const text = await report.innerText();
  check('history: the progress report shows the three games', rows === 4 && text.includes('Progress of Anna Smith') &&
    text.includes('The last 3 games, newest first') && text.includes('Compound Words'), rows + ' rows');
  await page.screenshot({ path: path.join(screens, 'progress.png') });
}
await family.close();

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
  // What the page gives the browser's speech to say, as it says it.
  await page.addInitScript(() => {
    window.wordskillsSaid = [];
    if (!window.speechSynthesis) return;
    const speak = window.speechSynthesis.speak.bind(window.speechSynthesis);
    window.speechSynthesis.speak = (utterance) => {
      window.wordskillsSaid.push(utterance.text);
      speak(utterance);
    };
  });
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

  // The first keys (a letter typed and taken back): the audio device let go
  // after a second of silence, and at the prompt the page and the audio
  // process together nearly idle.
  await page.keyboard.press('KeyA');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(kSettleMs);
  const quietState = await page.evaluate(() => WordSkills.audioState());
  const kAudio = ['--utility-sub-type=audio.mojom.AudioService'];
  const [quietStart, audioStart] = [rendererSeconds(), rendererSeconds(kAudio)];
  const quietStartMs = Date.now();
  await page.waitForTimeout(2 * kMeasureMs);
  const quietSeconds = (Date.now() - quietStartMs) / 1000;
  const quietCpu = (rendererSeconds() - quietStart) / quietSeconds;
  const audioCpu = (rendererSeconds(kAudio) - audioStart) / quietSeconds;
  // The page's own share after a key is the frame loop's (see the note of
  // the prompt above); the sound's share must be nothing.
  check('after the first key the audio device is let go: context suspended, audio process idle',
    quietState === 'suspended' && audioCpu < 0.002,
    'audio ' + quietState + ', audio process ' + (100 * audioCpu).toFixed(2) + '%, with the page ' +
    (100 * quietCpu).toFixed(2) + '% over ' + quietSeconds.toFixed(0) + ' s');
  // A sound in a hidden tab: the context stays suspended.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => { WordSkillsHost.playClip(new Float32Array(4800).fill(0.1), 48000); });
  await page.waitForTimeout(300);
  const hiddenState = await page.evaluate(() => WordSkills.audioState());
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check('the audio context is suspended in a hidden tab', hiddenState === 'suspended', hiddenState);

  // Every button of the page clicked (and the progress dialog's): none
  // keeps the keyboard, and the name typed after them shows as the
  // desktop's shot after it.
  const bar = page.locator('#bar');
  for (const name of ['Full screen', 'Full screen', 'Sound: on', 'Sound: off', 'Progress']) {
    await bar.getByRole('button', { name, exact: true }).click();
  }
  await page.locator('#progress').getByRole('button', { name: 'Close' }).click();
  const focused = await page.evaluate(() => document.activeElement === document.body);
  await page.keyboard.type('Anna');
  await page.keyboard.press('Enter');
  check('after every button of the page, Enter still reaches the program', focused &&
    await showsShot(page, desktopFile('shots/last-name.png'), 5000));
  // The browser's own keys stay the browser's.
  const kept = await page.evaluate(() => ['F5', 'Tab', 'KeyR', 'Equal'].map((code) => {
    const event = new KeyboardEvent('keydown', { code, key: code === 'KeyR' ? 'r' : code, ctrlKey: code === 'KeyR' || code === 'Equal', bubbles: true, cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  }));
  const zoom = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  check('F5, Tab, Ctrl+R and Ctrl+= go to the browser; pinch zoom is allowed',
    kept.every((prevented) => !prevented) && !/user-scalable=no|maximum-scale/.test(zoom), JSON.stringify(kept) + ' ' + zoom);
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
  const said = await page.evaluate(() => window.wordskillsSaid);
  check('the voice speaks on the page: the greeting with the name',
    said.some((text) => text.startsWith('Hello, Anna Smith.')), said.slice(0, 6).join(' | '));
  await row.getByRole('button', { name: 'ABC' }).tap();
  check('ABC folds the letters away', !(await row.locator('.letters').isVisible()));
  await page.screenshot({ path: path.join(screens, 'tablet-menu.png') });
  await page.context().close();
}

// --- 3: touch only: every game to its certificate by taps -------------------
// A phone upright and a tablet on its side, on a fake clock that the test
// moves on between taps (a tap before its prompt is dropped, as a key typed
// ahead is). Full screen first: the keys must stay in it.
async function tapKey(page, name) {
  await page.locator('#touch').getByRole('button', { name, exact: true }).first().tap();
}

// The page's layout: the picture and the keys, in CSS pixels.
async function layoutOf(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const keys = [...document.querySelectorAll('#touch button')].filter((b) => b.offsetParent !== null)
      .map((b) => b.getBoundingClientRect());
    const buttons = [...document.querySelectorAll('#bar button')].map((b) => b.getBoundingClientRect());
    return {
      picture: [Math.round(screen.width), Math.round(screen.height)],
      height: innerHeight,
      keys: keys.length,
      small: keys.concat(buttons).filter((k) => k.width < 44 || k.height < 44).length,
      outside: keys.filter((k) => k.top < 0 || k.left < 0 || k.bottom > innerHeight + 0.5 || k.right > innerWidth + 0.5).length,
      overlap: keys.filter((k) => k.left < screen.right - 0.5 && k.right > screen.left + 0.5 &&
        k.top < screen.bottom - 0.5 && k.bottom > screen.top + 0.5).length,
    };
  });
}

for (const [what, options] of [
  ['phone 390x844', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }],
  ['tablet 1024x768', { viewport: { width: 1024, height: 768 }, hasTouch: true }],
]) {
  const page = await newPage(options);
  await page.clock.install({ time: Date.UTC(2027, 0, 4, 10, 0, 0) });
  await page.goto(url);
  const run = (ms) => page.clock.runFor(ms);
  const state = () => page.evaluate(() => ({ ...WordSkills.state, log: undefined }));
  // Moves the clock on until the canvas shows the desktop's shot.
  const runUntilShot = async (name, limitMs) => {
    // Steps that no blink's period divides.
    for (let ms = 0; ms < limitMs; ms += 700) {
      if (await showsShot(page, desktopFile('shots/' + name + '.png'), 0)) return true;
      await run(700);
    }
    return false;
  };
  await runUntilShot('name-entry', 120000); // the intro
  const layout = await layoutOf(page);
  const landscape = options.viewport.width > options.viewport.height;
  check(what + ': keys of 44 x 44 px or more, all on the screen and off the picture' +
    (landscape ? ', the picture 70% of the height or more' : ''),
  layout.keys >= 47 && layout.small === 0 && layout.outside === 0 && layout.overlap === 0 &&
    (!landscape || layout.picture[1] >= 0.7 * layout.height), JSON.stringify(layout));
  await page.locator('#fullscreen').tap();
  await run(500);
  const full = await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
  const fullLayout = await layoutOf(page);
  check(what + ': full screen holds the picture and the keys', full === 'player' && fullLayout.outside === 0 &&
    fullLayout.keys >= 47, full + ' ' + JSON.stringify(fullLayout));
  await page.screenshot({ path: path.join(screens, what.split(' ')[0] + '-full-screen.png') });
  for (const letter of 'ANNA') { await tapKey(page, letter); await run(300); }
  await tapKey(page, 'Enter');
  await run(3000);
  for (const letter of 'SMITH') { await tapKey(page, letter); await run(300); }
  await tapKey(page, 'Enter');
  await run(20000);
  await tapKey(page, 'Space'); // the doorbell
  const atMenu = await runUntilShot('menu', 120000);
  await page.screenshot({ path: path.join(screens, what.split(' ')[0] + '-menu.png') });
  const games = [['Prefixes & Suffixes', ['Enter']], ['Zov-A-Betical Order', ['Down', 'Enter']],
    ['Compound Words', ['Down', 'Down', 'Enter']]];
  let certificates = 0;
  for (const [title, pick] of games) {
    for (const key of pick) { await tapKey(page, key); await run(1000); }
    await run(20000); // the title
    for (const key of ['N', '1', '2']) { await tapKey(page, key); await run(4000); }
    // The turns: Enter picks, N declines another try, Space goes on.
    const cycle = ['Enter', 'N', 'Space'];
    let step = 0;
    const atCertificate = async () => {
      const s = await state();
      return s.program === 'launcher' && s.runs.filter((r) => r.args.includes('certificate')).length > certificates;
    };
    while (step < 400 && !(await atCertificate())) {
      await tapKey(page, cycle[step % cycle.length]);
      await run(2500);
      step += 1;
    }
    const reached = await atCertificate();
    if (reached) certificates += 1;
    await run(20000);
    if (title === 'Prefixes & Suffixes') await page.screenshot({ path: path.join(screens, what.split(' ')[0] + '-certificate.png') });
    await tapKey(page, 'Space'); // any key
    await run(4000);
    await tapKey(page, 'N'); // no printout
    await runUntilShot('menu-again', 60000);
    const lines = ((await page.evaluate(() => WordSkillsHistory.history())) || '').trim().split('\n');
    check(what + ': "' + title + '" played to its certificate by taps only', atMenu && reached &&
      lines.length === certificates + 1 && lines[lines.length - 1].includes(',' + title + ','),
      step + ' taps in the turns; history ' + JSON.stringify(lines[lines.length - 1]));
  }
  await tapKey(page, 'Up');
  await run(1000);
  await tapKey(page, 'Enter'); // Quit
  for (let i = 0; i < 60 && (await state()).phase !== 'ended'; ++i) await run(1000);
  const ending = await page.evaluate(() => ({ phase: WordSkills.state.phase, status: WordSkills.state.status,
    again: !document.getElementById('ended').hidden && document.getElementById('again').offsetParent !== null }));
  await page.screenshot({ path: path.join(screens, what.split(' ')[0] + '-goodbye.png') });
  check(what + ': Quit ends on the goodbye with Play again', ending.phase === 'ended' && ending.status === 0 &&
    ending.again, JSON.stringify(ending));
  await page.context().close();
}
// A phone on its side: the keys beside the picture.
{
  const page = await newPage({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  await page.addInitScript(() => { window.wordskillsSettings = { env: { WORDSKILLS_KEYS: 'keys.txt', WORDSKILLS_VIDEO: 'headless' }, files: { 'keys.txt': '<wait 60000>' } }; });
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('touch').hidden === false);
  const layout = await layoutOf(page);
  check('phone 844x390: the keys beside the picture, which is 70% of the height or more', layout.small === 0 &&
    layout.outside === 0 && layout.overlap === 0 && layout.picture[1] >= 0.7 * layout.height, JSON.stringify(layout));
  await page.context().close();
}

// --- 4: offline, and a game that does not come --------------------------------
// The first visit leaves the whole site in the service worker's cache; the
// next one, with the network gone, loads and plays.
{
  const context = await browser.newContext({ viewport: { width: 960, height: 800 } });
  const first = await context.newPage();
  watch(first);
  await first.addInitScript(() => {
    window.wordskillsSettings = { env: { WORDSKILLS_KEYS: 'keys.txt', WORDSKILLS_VIDEO: 'headless' }, files: { 'keys.txt': '<wait 600000>' } };
  });
  await first.goto(url);
  const cached = await first.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200; ++i) {
      const names = await caches.keys();
      if (names.length && navigator.serviceWorker.controller) {
        const cache = await caches.open(names[0]);
        return { caches: names.length, files: (await cache.keys()).length };
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
  });
  const siteFiles = fs.readdirSync(site, { recursive: true }).filter((name) =>
    fs.statSync(path.join(site, name)).isFile() && name !== 'sw.js').length;
  check('offline: the first visit keeps the whole site', cached !== null && cached.files === siteFiles + 1,
    JSON.stringify(cached) + ', ' + siteFiles + ' files and the folder');
  await first.close();
  await context.setOffline(true);
  const page = await context.newPage();
  watch(page);
  const pageFile = await playWhole(page, 'offline', { WORDSKILLS_VIDEO: 'headless', WORDSKILLS_CLOCK_START: kClockStart });
  const scores = pageFile('in.dat');
  check('offline: a game played to its certificate', scores !== null && scores.equals(desktopFile('run/in.dat')),
    scores === null ? 'missing' : JSON.stringify(scores.toString('latin1')));
  await context.close();
}
// A game whose script does not come, then its WebAssembly, then both,
// slowly: the page says so each time, tries again when asked, shows that
// it is loading, and the game is played.
{
  const page = await newPage({ serviceWorkers: 'block' });
  let scriptTries = 0;
  let wasmTries = 0;
  await page.route('**/affixgame.js', (route) => {
    scriptTries += 1;
    return scriptTries === 1 ? route.abort('internetdisconnected') : route.continue();
  });
  await page.route('**/affixgame.wasm', async (route) => {
    wasmTries += 1;
    if (wasmTries === 1) return route.abort('internetdisconnected');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return route.continue();
  });
  await page.addInitScript(({ keys }) => {
    window.wordskillsSettings = { env: { WORDSKILLS_KEYS: 'keys.txt', WORDSKILLS_VIDEO: 'headless' }, files: { 'keys.txt': keys } };
  }, { keys: kKeys });
  await page.goto(url);
  const said = [];
  for (let attempt = 0; attempt < 2; ++attempt) {
    await page.locator('#retry').waitFor({ timeout: 30000 });
    said.push(await page.locator('#status').innerText());
    if (attempt === 1) await page.screenshot({ path: path.join(screens, 'fetch-failed.png') });
    await page.locator('#retry').click();
  }
  const sign = await page.locator('#loading').waitFor({ timeout: 5000 }).then(() => true, () => false);
  await page.waitForFunction(() => WordSkills.state.phase === 'ended', null, { timeout: 60000 });
  const state = await page.evaluate(() => WordSkills.state);
  check('a game that cannot be fetched says so, and comes at the next try', said.length === 2 &&
    said.every((text) => text.includes('"Prefixes & Suffixes" could not be loaded')) && sign &&
    state.status === 0 && state.runs.some((run) => run.program === 'affixgame'),
    JSON.stringify(said) + ', loading sign ' + sign + ', status ' + state.status);
  await page.context().close();
}

// --- 4: taps on the canvas: a turn of each game, on a phone and a tablet -------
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
