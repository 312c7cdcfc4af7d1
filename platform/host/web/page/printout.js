// The printer's page on the page: the certificate's dots drawn as the
// desktop draws them (round ink dots one pin wide), shown in a dialog over
// the game, printed at true size in the middle of the sheet, or saved as a
// PNG or a PDF named for the child and the day.
'use strict';

const WordSkillsPrintout = (() => {
  const dialog = document.getElementById('printout');
  const paper = document.getElementById('paper');
  const save = document.getElementById('save');
  const savePdf = document.getElementById('save-pdf');
  let saved = [];
  let names = '';

  function pngBytes(canvas) {
    const url = canvas.toDataURL('image/png');
    const text = atob(url.slice(url.indexOf(',') + 1));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // "Certificate Anna Smith 2026-12-21": the child's names as file name
  // words (letters, digits, '-' and '_'), as the desktop names its PDF.
  function fileName(extension) {
    const now = new Date();
    const day = now.getFullYear() + '-' + String(now.getMonth() + 1).padStart(2, '0') + '-' +
      String(now.getDate()).padStart(2, '0');
    return 'Certificate ' + (names ? names + ' ' : '') + day + '.' + extension;
  }

  // The child's first and last name, from out.dat's first two lines.
  function setNames(outDat) {
    if (!outDat) {
      names = '';
      return;
    }
    const lines = new TextDecoder('latin1').decode(outDat).replace(/\r/g, '').split('\n').slice(0, 2);
    names = lines.map((line) => line.replace(/[^A-Za-z0-9_-]/g, '')).filter((word) => word).join(' ');
  }

  // The sheet the PDF centres the page on: Letter where it is the custom.
  function sheetPoints() {
    const language = navigator.language || '';
    return /^en-(US|CA)$|^es-(MX|US)$/.test(language) ? [612, 792] : [595.2756, 841.8898];
  }

  // One page with the printout as a grey picture at true size, centred.
  async function pdfBytes(width, height, ppi) {
    const rgba = paper.getContext('2d').getImageData(0, 0, width, height).data;
    const grey = new Uint8Array(width * height);
    for (let i = 0; i < grey.length; ++i) grey[i] = rgba[i * 4];
    const packed = new Uint8Array(await new Response(
      new Blob([grey]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
    const [sheetW, sheetH] = sheetPoints();
    const w = width / ppi * 72;
    const h = height / ppi * 72;
    const x = (sheetW - w) / 2;
    const y = (sheetH - h) / 2;
    const draw = `q ${w.toFixed(3)} 0 0 ${h.toFixed(3)} ${x.toFixed(3)} ${y.toFixed(3)} cm /Im0 Do Q`;
    const encoder = new TextEncoder();
    const parts = [];
    const offsets = [];
    let length = 0;
    const add = (chunk) => {
      const bytes = typeof chunk === 'string' ? encoder.encode(chunk) : chunk;
      parts.push(bytes);
      length += bytes.length;
    };
    const object = (number, body, stream) => {
      offsets[number] = length;
      add(number + ' 0 obj\n' + body);
      if (stream) {
        add('\nstream\n');
        add(stream);
        add('\nendstream');
      }
      add('\nendobj\n');
    };
    add('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n');
    object(1, '<< /Type /Catalog /Pages 2 0 R >>');
    object(2, '<< /Type /Pages /Kids [3 0 R] /Count 1 >>');
    object(3, `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${sheetW} ${sheetH}] ` +
      '/Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>');
    object(4, `<< /Type /XObject /Subtype /Image /Width ${width} /Height ${height} ` +
      `/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length ${packed.length} >>`, packed);
    object(5, `<< /Length ${draw.length} >>`, draw);
    object(6, '<< /Title (Certificate) /Producer (Word Skills) >>');
    const xref = length;
    add('xref\n0 7\n0000000000 65535 f \n');
    for (let i = 1; i <= 6; ++i) add(String(offsets[i]).padStart(10, '0') + ' 00000 n \n');
    add(`trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R >>\nstartxref\n${xref}\n%%EOF\n`);
    return new Blob(parts, { type: 'application/pdf' });
  }

  function link(anchor, blob, name) {
    const url = URL.createObjectURL(blob);
    saved.push(url);
    anchor.href = url;
    anchor.download = name;
  }

  // runs: row, first column, last column of each run of dots along a row.
  function printPage(runs, width, height, ppi, diameter, pitch, rowPitch, centre) {
    paper.width = width;
    paper.height = height;
    const ink = paper.getContext('2d', { alpha: false, willReadFrequently: true });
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
    for (const url of saved) URL.revokeObjectURL(url);
    saved = [];
    link(save, new Blob([png], { type: 'image/png' }), fileName('png'));
    savePdf.removeAttribute('href');
    pdfBytes(width, height, ppi).then((pdf) => link(savePdf, pdf, fileName('pdf')))
      .catch(() => { savePdf.hidden = true; });
    // Over the game, without taking the keyboard: the program is waiting
    // for a key to go on.
    if (!dialog.open) {
      dialog.show();
      if (document.activeElement && dialog.contains(document.activeElement)) document.activeElement.blur();
    }
    return png;
  }

  function install() {
    document.getElementById('print').addEventListener('click', () => {
      document.body.classList.remove('printing-progress');
      window.print();
    });
    document.getElementById('close-printout').addEventListener('click', () => dialog.close());
  }

  return { install, printPage, setNames };
})();
