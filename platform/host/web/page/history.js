// What the browser keeps between visits: the history of certificates, one
// line per game in the desktop's history.csv form, in IndexedDB; and the
// progress report made from it, one page per child, to look at or print.
'use strict';

const WordSkillsHistory = (() => {
  const kHeader = 'date,time,first_name,last_name,game,score,possible';
  const kDatabase = 'wordskills';
  const kStore = 'files';
  const kFile = 'history.csv';
  let opened = null;

  function database() {
    if (!opened) {
      opened = new Promise((resolve, reject) => {
        if (!window.indexedDB) {
          reject(new Error('this browser keeps no files'));
          return;
        }
        const request = indexedDB.open(kDatabase, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(kStore);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error || new Error('cannot open the browser\'s store'));
      });
      // Kept unless the user clears it, where the browser allows that.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    }
    return opened;
  }

  async function readFile(name) {
    const db = await database();
    return new Promise((resolve, reject) => {
      const request = db.transaction(kStore, 'readonly').objectStore(kStore).get(name);
      request.onsuccess = () => resolve(request.result === undefined ? null : request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // Adds a line to a text file in one transaction: two tabs adding at once
  // both keep theirs.
  async function appendLine(name, header, line) {
    const db = await database();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(kStore, 'readwrite');
      const store = transaction.objectStore(kStore);
      const request = store.get(name);
      request.onsuccess = () => {
        const text = request.result || header + '\n';
        store.put(text + line + '\n', name);
      };
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('the store refused the line'));
    });
  }

  function csvField(text) {
    return /[",]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  function two(n) {
    return String(n).padStart(2, '0');
  }

  // One certificate: the names as out.dat has them, the game's title, the
  // two numbers of in.dat.
  function record(first, last, title, score, possible) {
    const now = new Date();
    const line = [now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate()),
      two(now.getHours()) + ':' + two(now.getMinutes()) + ':' + two(now.getSeconds()),
      csvField(first), csvField(last), csvField(title), score, possible].join(',');
    return appendLine(kFile, kHeader, line);
  }

  function splitCsv(line) {
    const fields = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (quoted) {
        if (c === '"' && line[i + 1] === '"') { field += '"'; ++i; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { fields.push(field); field = ''; }
      else field += c;
    }
    fields.push(field);
    return fields;
  }

  // The games of the history, in the order played; lines that are no game
  // are left out.
  function parse(text) {
    const games = [];
    for (const line of (text || '').replace(/\r/g, '').split('\n').slice(1)) {
      const f = splitCsv(line);
      if (f.length !== 7 || !/^\d{4}-\d\d-\d\d$/.test(f[0]) || !/^\d+$/.test(f[5]) || !/^\d+$/.test(f[6])) continue;
      games.push({ date: f[0], time: f[1], first: f[2], last: f[3], title: f[4],
        score: Number(f[5]), possible: Number(f[6]) });
    }
    return games;
  }

  // --- the report ---------------------------------------------------------------
  const kMonths = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
    'September', 'October', 'November', 'December'];
  const kColours = ['#0073b3', '#d65e00', '#009e73', '#cc78a6'];
  const kMarkers = ['circle', 'square', 'diamond', 'triangle'];
  const kTableRows = 10;
  const kMostChartGames = 50;

  function longDate(date) {
    const m = /^(\d{4})-(\d\d)-(\d\d)$/.exec(date);
    if (!m || Number(m[2]) < 1 || Number(m[2]) > 12) return date;
    return Number(m[3]) + ' ' + kMonths[Number(m[2]) - 1] + ' ' + m[1];
  }
  function percent(game) {
    return game.possible > 0 ? Math.round(100 * game.score / game.possible) : -1;
  }
  function element(tag, attributes, text) {
    const e = document.createElementNS(tag === 'svg' || attributes.svg ? 'http://www.w3.org/2000/svg'
      : 'http://www.w3.org/1999/xhtml', tag);
    for (const [name, value] of Object.entries(attributes)) if (name !== 'svg') e.setAttribute(name, value);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function marker(kind, x, y, colour) {
    const s = { svg: true, fill: colour };
    if (kind === 'circle') return element('circle', { ...s, cx: x, cy: y, r: 3.5 });
    if (kind === 'square') return element('rect', { ...s, x: x - 3.2, y: y - 3.2, width: 6.4, height: 6.4 });
    if (kind === 'diamond') return element('polygon', { ...s, points: `${x},${y - 4.5} ${x + 4.5},${y} ${x},${y + 4.5} ${x - 4.5},${y}` });
    return element('polygon', { ...s, points: `${x},${y - 4.5} ${x + 4.2},${y + 3.5} ${x - 4.2},${y + 3.5}` });
  }

  function chart(games) {
    const shown = games.slice(-kMostChartGames);
    const titles = [...new Set(shown.map((game) => game.title))];
    const svg = element('svg', { viewBox: '0 0 500 250', role: 'img', 'aria-label': 'Score in percent, game by game' });
    const left = 40, right = 490, top = 10, bottom = 220;
    const yOf = (p) => bottom - (bottom - top) * p / 100;
    const xOf = (i) => shown.length === 1 ? (left + right) / 2 : left + (right - left) * i / (shown.length - 1);
    for (const p of [0, 25, 50, 75, 100]) {
      svg.appendChild(element('line', { svg: true, x1: left, x2: right, y1: yOf(p), y2: yOf(p), stroke: '#d1d1d1' }));
      svg.appendChild(element('text', { svg: true, x: left - 6, y: yOf(p) + 3.5, 'text-anchor': 'end', 'font-size': 10, fill: '#737373' }, p + ' %'));
    }
    titles.forEach((title, t) => {
      const points = shown.map((game, i) => ({ game, i })).filter(({ game }) => game.title === title && percent(game) >= 0);
      const colour = kColours[t % kColours.length];
      svg.appendChild(element('polyline', { svg: true, fill: 'none', stroke: colour, 'stroke-width': 1.5,
        points: points.map(({ game, i }) => xOf(i) + ',' + yOf(percent(game))).join(' ') }));
      for (const { game, i } of points) svg.appendChild(marker(kMarkers[t % kMarkers.length], xOf(i), yOf(percent(game)), colour));
    });
    const legend = element('ul', { class: 'legend' });
    titles.forEach((title, t) => {
      const played = games.filter((game) => game.title === title);
      const last = percent(played[played.length - 1]);
      const item = element('li', { style: 'color:' + kColours[t % kColours.length] });
      item.textContent = title + ' (' + played.length + (played.length === 1 ? ' game' : ' games') +
        (last >= 0 ? ', last ' + last + ' %' : '') + ')';
      legend.appendChild(item);
    });
    return [svg, legend];
  }

  function childPage(child, games, today) {
    const page = element('section', { class: 'report' });
    const heading = element('h3', {});
    heading.appendChild(element('span', {}, 'Progress of ' + child));
    heading.appendChild(element('span', {}, 'Word Skills'));
    page.appendChild(heading);
    const first = longDate(games[0].date);
    const last = longDate(games[games.length - 1].date);
    const count = games.length === 1 ? '1 game' : games.length + ' games';
    page.appendChild(element('p', {}, count + (first === last ? ' on ' + first : ' from ' + first + ' to ' + last)));
    page.appendChild(element('h4', {}, 'Score in percent, game by game'));
    page.appendChild(element('p', {}, games.length > kMostChartGames
      ? 'the last ' + kMostChartGames + ' games, oldest on the left' : 'oldest on the left, newest on the right'));
    for (const part of chart(games)) page.appendChild(part);
    const rows = Math.min(kTableRows, games.length);
    page.appendChild(element('h4', {}, rows === 1 ? 'The last game' : 'The last ' + rows + ' games, newest first'));
    const table = element('table', {});
    const head = element('tr', {});
    for (const [name, cls] of [['Date'], ['Time'], ['Game'], ['Score', 'number'], ['Percent', 'number']]) {
      head.appendChild(element('th', cls ? { class: cls } : {}, name));
    }
    table.appendChild(head);
    for (const game of games.slice(-rows).reverse()) {
      const row = element('tr', {});
      const p = percent(game);
      for (const [text, cls] of [[longDate(game.date)], [game.time.slice(0, 5)], [game.title],
        [game.score + ' of ' + game.possible, 'number'], [p < 0 ? '-' : p + ' %', 'number']]) {
        row.appendChild(element('td', cls ? { class: cls } : {}, text));
      }
      table.appendChild(row);
    }
    page.appendChild(table);
    page.appendChild(element('footer', {}, 'Made by Word Skills on ' + longDate(today) + ' from the games played in this browser'));
    return page;
  }

  // Fills `into` with one page per child, in the order they first played.
  async function report(into) {
    into.replaceChildren();
    let games = [];
    try {
      games = parse(await readFile(kFile));
    } catch (error) {
      into.appendChild(element('p', {}, 'The history cannot be read: ' + error.message));
      return 0;
    }
    if (!games.length) {
      into.appendChild(element('p', { class: 'report' }, 'No games have been played yet, so there is no progress to report.'));
      return 0;
    }
    const now = new Date();
    const today = now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
    const children = [...new Set(games.map((game) => game.first + ' ' + game.last))];
    for (const child of children) {
      into.appendChild(childPage(child, games.filter((game) => game.first + ' ' + game.last === child), today));
    }
    return children.length;
  }

  function install() {
    const dialog = document.getElementById('progress');
    const pages = document.getElementById('progress-pages');
    document.getElementById('report').addEventListener('click', async () => {
      await report(pages);
      if (!dialog.open) {
        dialog.show();
        // The keyboard stays the game's.
        if (dialog.contains(document.activeElement)) document.activeElement.blur();
      }
    });
    document.getElementById('close-progress').addEventListener('click', () => dialog.close());
    document.getElementById('print-progress').addEventListener('click', () => {
      document.body.classList.add('printing-progress');
      window.print();
      document.body.classList.remove('printing-progress');
    });
  }

  return { install, record, history: () => readFile(kFile), parse, report };
})();
