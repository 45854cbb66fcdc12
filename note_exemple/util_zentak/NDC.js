// Calculation note: the dynamic summary and its menu bar.
// The sub-lists of the summary are closed when the note opens; the toggle
// in front of an entry opens and closes the list that holds its sub-entries.

function kvo_sub_lists() {
  var found = [];
  var lists = document.getElementsByTagName("ol");
  for (var i = 0; i < lists.length; i++) {
    if ((" " + lists[i].className + " ").indexOf(" switchcontent ") >= 0) found.push(lists[i]);
  }
  return found;
}

// Opens or closes the list whose id is given; the toggle shows its state.
function expandcontent(toggle, id) {
  var list = document.getElementById(id);
  if (!list) return false;
  var open = list.style.display !== "block";
  list.style.display = open ? "block" : "none";
  if (toggle) toggle.className = open ? "showstate ouvert" : "showstate";
  return false;
}

// Reduces the side panel to its collapse button, or brings it back.
function my_reduce_menu() {
  var body = document.body;
  var reduced = (" " + body.className + " ").indexOf(" menu_reduit ") < 0;
  body.className = reduced ? "menu_reduit" : "";
  var arrow = document.getElementById("font_button_collapse");
  if (arrow) arrow.innerHTML = reduced ? "\u21D2 " : "\u21D0 ";
  return false;
}

function kvo_collapse_all() {
  var lists = kvo_sub_lists();
  for (var i = 0; i < lists.length; i++) lists[i].style.display = "none";
  var toggles = document.getElementsByTagName("span");
  for (var j = 0; j < toggles.length; j++) {
    if (toggles[j].className.indexOf("showstate") === 0) toggles[j].className = "showstate";
  }
}

// The menu's buttons act in place instead of following their empty links.
function kvo_menu_links() {
  var back = document.getElementById("retour_butt");
  if (back) {
    back.onclick = function (e) {
      window.scrollTo(0, 0);
      if (e) e.preventDefault();
      return false;
    };
  }
  var reduce = document.getElementById("reduire_butt");
  if (reduce) {
    var div = reduce.getElementsByTagName("div")[0];
    if (div) div.onclick = null;
    reduce.onclick = function (e) {
      kvo_collapse_all();
      if (e) e.preventDefault();
      return false;
    };
  }
  var arrow = document.getElementById("font_button_collapse");
  if (arrow && arrow.parentNode && arrow.parentNode.tagName === "A") {
    arrow.parentNode.onclick = function (e) {
      if (e) e.preventDefault();
    };
  }
}

// Printing: every folding block (the results summary, the diagram's points)
// opens on paper, and each goes back to the state it had on screen after.
var kvo_details_fermes = null;

function kvo_ouvrir_pour_impression() {
  if (kvo_details_fermes !== null) return;
  kvo_details_fermes = [];
  var blocs = document.getElementsByTagName("details");
  for (var i = 0; i < blocs.length; i++) {
    if (!blocs[i].open) {
      kvo_details_fermes.push(blocs[i]);
      blocs[i].open = true;
    }
  }
}

function kvo_retablir_ecran() {
  if (kvo_details_fermes === null) return;
  for (var i = 0; i < kvo_details_fermes.length; i++) kvo_details_fermes[i].open = false;
  kvo_details_fermes = null;
}

function kvo_impression() {
  window.addEventListener("beforeprint", kvo_ouvrir_pour_impression);
  window.addEventListener("afterprint", kvo_retablir_ecran);
  // Browsers that announce printing only through the print medium.
  if (window.matchMedia) {
    var media = window.matchMedia("print");
    var suivre = function (m) {
      if (m.matches) kvo_ouvrir_pour_impression();
      else kvo_retablir_ecran();
    };
    if (media.addEventListener) media.addEventListener("change", suivre);
    else if (media.addListener) media.addListener(suivre);
  }
}

function kvo_start() {
  kvo_collapse_all();
  kvo_menu_links();
}

kvo_impression();

if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", kvo_start);
} else {
  kvo_start();
}
