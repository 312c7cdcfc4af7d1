// Touch: an on-screen row of the keys the games use, shown on devices with
// a touch screen, and a letter keyboard for typing the name.
'use strict';

const WordSkillsTouch = (() => {
  const row = document.getElementById('touch');
  const u = () => WordSkillsHost.kUsages;
  // label, KeyboardEvent.code, character typed
  const kKeys = [
    ['\u2190', 'ArrowLeft', 0],
    ['\u2191', 'ArrowUp', 0],
    ['\u2193', 'ArrowDown', 0],
    ['\u2192', 'ArrowRight', 0],
    ['Enter', 'Enter', 0],
    ['Space', 'Space', 32],
    ['Esc', 'Escape', 0],
    ['Y', 'KeyY', 121],
    ['N', 'KeyN', 110],
  ];

  function button(label, code, character, parent, title) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (title) b.title = title;
    b.addEventListener('pointerdown', (event) => {
      event.preventDefault(); // no focus, no delay, no double-tap zoom
      WordSkillsHost.typeKey(u()[code] || 0, character, 0);
    });
    parent.appendChild(b);
    return b;
  }

  function install() {
    for (const [label, code, character] of kKeys) button(label, code, character, row);
    const letters = document.createElement('div');
    letters.className = 'letters';
    letters.hidden = true;
    for (let i = 0; i < 26; ++i) {
      const c = String.fromCharCode(97 + i);
      button(c.toUpperCase(), 'Key' + c.toUpperCase(), c.charCodeAt(0), letters);
    }
    button('\u232b', 'Backspace', 0, letters, 'Backspace');
    const toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.textContent = 'ABC';
    toggle.title = 'Letters, for the name';
    toggle.addEventListener('click', () => { letters.hidden = !letters.hidden; });
    row.appendChild(toggle);
    row.appendChild(letters);
    // The row shows on a touch screen, with the letters open: the first
    // thing asked is the name. ABC folds them away.
    const showRow = () => {
      if (!row.hidden) return;
      row.hidden = false;
      letters.hidden = false;
    };
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    if (coarse || navigator.maxTouchPoints > 0) showRow();
    window.addEventListener('touchstart', showRow, { once: true, passive: true });
    const observer = new ResizeObserver(() => {
      const bar = document.getElementById('bar');
      const chrome = bar.offsetHeight + (row.hidden ? 0 : row.offsetHeight);
      document.documentElement.style.setProperty('--chrome', chrome + 'px');
    });
    observer.observe(row);
    observer.observe(document.getElementById('bar'));
  }

  return { install };
})();
