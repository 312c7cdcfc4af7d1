// The printer's page on the page: the certificate's dots drawn as the
// desktop draws them (round ink dots one pin wide), at true size, to print
// with the browser's print dialog or to save as a PNG.
'use strict';

const WordSkillsPrintout = (() => {
  const section = document.getElementById('printout');
  const paper = document.getElementById('paper');
  const save = document.getElementById('save');
  let saved = null;

  function pngBytes(canvas) {
    const url = canvas.toDataURL('image/png');
    const text = atob(url.slice(url.indexOf(',') + 1));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // runs: row, first column, last column of each run of dots along a row.
  function printPage(runs, width, height, ppi, diameter, pitch, rowPitch, centre) {
    paper.width = width;
    paper.height = height;
    const ink = paper.getContext('2d', { alpha: false });
    ink.fillStyle = '#fff';
    ink.fillRect(0, 0, width, height);
    ink.setTransform(ppi, 0, 0, ppi, 0, 0); // inches
    // Each dot a filled circle where the desktop's dashed strokes put one:
    // (column + 0.5) pitches across, the pin's centre down.
    ink.fillStyle = '#000';
    ink.beginPath();
    const radius = diameter / 2;
    for (let i = 0; i < runs.length; i += 3) {
      const y = (runs[i] + centre) * rowPitch;
      for (let column = runs[i + 1]; column <= runs[i + 2]; ++column) {
        const x = (column + 0.5) * pitch;
        ink.moveTo(x + radius, y);
        ink.arc(x, y, radius, 0, 2 * Math.PI);
      }
    }
    ink.fill();
    ink.setTransform(1, 0, 0, 1, 0, 0);
    // True size: the page's inches are CSS inches.
    paper.style.width = width / ppi + 'in';
    paper.style.height = height / ppi + 'in';
    const png = pngBytes(paper);
    if (saved) URL.revokeObjectURL(saved);
    saved = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
    save.href = saved;
    section.hidden = false;
    return png;
  }

  function install() {
    document.getElementById('print').addEventListener('click', () => window.print());
    document.getElementById('close-printout').addEventListener('click', () => {
      section.hidden = true;
    });
  }

  return { install, printPage };
})();
