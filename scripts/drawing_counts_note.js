// Appended to a copy of a note by scripts/drawing_counts.py: every number
// in a cell of the note's tables (a word as the formatter writes it,
// "-0.36000E-01", "12.5%") drawn over more than one line, on screen (the
// note's screen style sheets, the window's width) and on paper (its print
// style sheet, the width of an A4 page within its margins), written into
// the page as JSON.
"use strict";
(function () {
  const NOMBRE = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?%?/g;
  function broken() {
    const out = [];
    for (const d of document.querySelectorAll("details")) d.open = true;
    for (const cell of document.querySelectorAll("td, th")) {
      const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        const text = node.nodeValue;
        for (const m of text.matchAll(NOMBRE)) {
          // A number is a word of its own: blanks or the text's ends about it.
          const before = m.index > 0 ? text[m.index - 1] : " ";
          const after = m.index + m[0].length < text.length ? text[m.index + m[0].length] : " ";
          if (!/\s/.test(before) || !/\s/.test(after)) continue;
          const r = document.createRange();
          r.setStart(node, m.index);
          r.setEnd(node, m.index + m[0].length);
          const tops = new Set();
          for (const q of r.getClientRects()) if (q.width > 0) tops.add(Math.round(q.top));
          if (tops.size > 1) out.push(m[0]);
        }
      }
    }
    return out;
  }
  const screen = broken();
  // On paper: the print style sheet alone, the page's width within its
  // margins (A4, 12 mm a side).
  for (const link of document.querySelectorAll("link[rel=stylesheet]")) {
    link.media = link.media === "print" ? "all" : "not all";
  }
  document.documentElement.style.width = "186mm";
  const paper = broken();
  const pre = document.createElement("pre");
  pre.id = "broken_numbers";
  pre.textContent = JSON.stringify({screen: screen, paper: paper});
  document.body.appendChild(pre);
})();
