// Touch: the keys the games use, shown on devices with a touch screen:
// arrows, Enter, Space, Esc, Y and N, the digits for the level and the
// number of words, and the letters for the name. Under the picture when the
// screen stands upright, beside it when it lies on its side.
'use strict';

const WordSkillsTouch = (() => {
  const row = document.getElementById('touch');
  const player = document.getElementById('player');
  const u = () => WordSkillsHost.kUsages;
  // label, KeyboardEvent.code, character typed, name for screen readers
  const kKeys = [
    ['\u2190', 'ArrowLeft', 0, 'Left'],
    ['\u2191', 'ArrowUp', 0, 'Up'],
    ['\u2193', 'ArrowDown', 0, 'Down'],
    ['\u2192', 'ArrowRight', 0, 'Right'],
    ['Enter', 'Enter', 0],
    ['Space', 'Space', 32],
    ['Esc', 'Escape', 0],
    ['Y', 'KeyY', 121],
    ['N', 'KeyN', 110],
  ];
  // A key is at least this many CSS pixels each way, with this between.
  const kKeyPx = 44;
  const kGapPx = 4;

  function button(label, code, character, parent, name) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (label.length > 1 && !name) b.className = 'wide';
    if (name) b.setAttribute('aria-label', name);
    b.addEventListener('pointerdown', (event) => {
      event.preventDefault(); // no focus, no delay, no double-tap zoom
      WordSkillsHost.typeKey(u()[code] || 0, character, 0);
    });
    parent.appendChild(b);
    return b;
  }

  function group(name) {
    const div = document.createElement('div');
    div.className = 'keys ' + name;
    row.appendChild(div);
    return div;
  }

  let letters = null;

  // Beside the picture on a screen wider than it is tall: as many columns
  // of keys as the height needs, and the picture takes the rest.
  function layOut() {
    if (row.hidden) {
      player.classList.remove('beside');
      document.documentElement.style.removeProperty('--keys-width');
      return;
    }
    const width = player.clientWidth;
    const height = player.clientHeight || window.innerHeight;
    const beside = width > height;
    player.classList.toggle('beside', beside);
    if (!beside) {
      row.style.removeProperty('--columns');
      document.documentElement.style.removeProperty('--keys-width');
      return;
    }
    // Keys with a word on them take two places.
    const keys = row.querySelectorAll('button').length + row.querySelectorAll('button.wide').length -
      (letters.hidden ? letters.children.length : 0);
    const pitch = kKeyPx + kGapPx;
    const rows = Math.max(1, Math.floor((height - 2 * kGapPx) / pitch));
    const columns = Math.max(3, Math.ceil(keys / rows));
    row.style.setProperty('--columns', columns);
    document.documentElement.style.setProperty('--keys-width', columns * pitch + 2 * kGapPx + 'px');
  }

  function install() {
    const moves = group('moves');
    for (const [label, code, character, name] of kKeys) button(label, code, character, moves, name);
    const toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.textContent = 'ABC';
    toggle.className = 'wide';
    toggle.title = 'Letters, for the name';
    toggle.setAttribute('aria-expanded', 'true');
    toggle.addEventListener('click', () => {
      letters.hidden = !letters.hidden;
      toggle.setAttribute('aria-expanded', letters.hidden ? 'false' : 'true');
      layOut();
    });
    moves.appendChild(toggle);
    const digits = group('digits');
    for (const c of '1234567890') button(c, 'Digit' + c, c.charCodeAt(0), digits);
    letters = group('letters');
    for (let i = 0; i < 26; ++i) {
      const c = String.fromCharCode(97 + i);
      button(c.toUpperCase(), 'Key' + c.toUpperCase(), c.charCodeAt(0), letters);
    }
    button('\u232b', 'Backspace', 0, letters, 'Backspace');
    // The row shows on a touch screen, with the letters open: the first
    // thing asked is the name. ABC folds them away.
    const showRow = () => {
      if (!row.hidden) return;
      row.hidden = false;
      letters.hidden = false;
      layOut();
    };
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    if (coarse || navigator.maxTouchPoints > 0) showRow();
    window.addEventListener('touchstart', showRow, { once: true, passive: true });
    const observer = new ResizeObserver(() => {
      layOut();
      const bar = document.getElementById('bar');
      const below = player.classList.contains('beside') || row.hidden ? 0 : row.offsetHeight;
      document.documentElement.style.setProperty('--chrome', bar.offsetHeight + below + 'px');
    });
    observer.observe(row);
    observer.observe(player);
    observer.observe(document.getElementById('bar'));
    layOut();
  }

  return { install };
})();
