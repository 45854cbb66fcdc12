// The summary store of the note writer and its HTML forms.
#include "report/note_internal.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/note_bullets.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

// What the summary writers read from the store: its counts, once checked
// that its level table describes every entry; nothing for a store without
// entry or level.
struct LectureSommaire {
  std::int32_t nb = 0;
  std::int32_t niv = 0;
};

LectureSommaire lire_sommaire() {
  const StockSommaire& store = note_writer().UTL_01_SOMMAIRE;
  LectureSommaire l;
  UTL_01_GET_SOMMAIRE(store, &l.nb, nullptr, nullptr, &l.niv);
  if (l.nb <= 0 || l.niv <= 0 || !store.TAB_HIERARCHIE_SOMMAIRE) return LectureSommaire{};
  summary_check_read(store, l.nb, l.niv);
  return l;
}

// The level of entry i: the row of its true cell; 0 for the placeholder.
std::int32_t niveau_entree(const LectureSommaire& l, std::int32_t i) {
  if (i < 1 || i > l.nb) return 0;
  const std::int32_t niveau = summary_entry_level(note_writer().UTL_01_SOMMAIRE, i);
  return niveau <= l.niv ? niveau : 0;
}

// Calls ecrire(i, libelle) for every entry in order, the labels read one by
// one from the store.
void pour_chaque_entree(const LectureSommaire& l, const std::function<void(std::int32_t, const std::string&)>& ecrire) {
  summary_labels(note_writer().UTL_01_SOMMAIRE, l.nb, ecrire);
}

std::string entier(std::int64_t n) { return fmt::format_int("(I0)", n); }

// ---- Dynamic summary helpers

// Every element of the summary that spans several writes is marked open
// once written and closed once its end is (note_bloc_ouvert), so that a
// stop in the middle of the summary (memory exhausted) leaves the note
// well-formed; each line is made whole before it is written.
void ouvrir(Channel& c, std::string_view ligne, char bloc) {
  c.line(ligne);
  note_bloc_ouvert(c, bloc);
}

void fermer(Channel& c, std::string_view ligne, char bloc) {
  c.line(ligne);
  note_bloc_ferme(c, bloc);
}

void LOC_ECRIRE_MENU_BAR(Channel& c, std::optional<std::string_view> nom) {
  const std::string accueil = nom ? "<li><div class=\"button\"> <a href=\"../" + note::url(text::trim_right(*nom)) +
                                        "_NDC.html\">Retour Accueil</a></div></li>"
                                  : std::string();
  ouvrir(c, "  <div class=\"conteneur\">", 'v');
  ouvrir(c, "  <div class=\"menu_bar\">", 'v');
  ouvrir(c, "<ul>", 'u');
  if (nom) c.line(accueil);
  c.line("<li id=\"retour_butt\"><div class=\"button\" ><a href=\"\"> Retour haut de page</a></div></li>");
  c.line(
      "<li id=\"reduire_butt\"><div class=\"button\" OnClick=\"location.reload() ; \"><a href=\"\" > "
      "R&#233;duire le sommaire</a></div></li>");
  c.line("<li id=\"impr_butt\"><div class=\"button\"><a href=\"javascript:window.print()\">Imprimer</a></div></li>");
  c.line(
      "<li><div align=\"right\" class=\"button\"   OnClick=\"my_reduce_menu() ; \"><a href=\"\" >"
      "<font size=\"5\" id=\"font_button_collapse\">\t&#x21D0; </font> </a></div></li>");
  fermer(c, "</ul>", 'u');
  fermer(c, "</div> ", 'v');
  c.line("<br>");
  ouvrir(c, "<div class = \"Tab_sommaire_dynam\" id= \"Tab_sommaire_dynam\">", 'v');
  c.line("<h2>Sommaire</h2>");
  c.line("<br>");
}

void LOC_ECRIRE_BALISE(Channel& c) { ouvrir(c, "<ol style=\"list-style-type:none;\">", 'o'); }

void LOC_ECRIRE_FIN_BALISE(Channel& c) { fermer(c, "</ol>", 'o'); }

void LOC_ECRIRE_BALISE_DYNAMIQUE(Channel& c, std::int32_t parent) {
  ouvrir(c, "<ol class=\"switchcontent\" id=\"sc" + entier(parent) + "\" style=\"list-style-type:none;\">", 'o');
}

void LOC_ECRIRE_PUCE_DYNAMIQUE(Channel& c, const std::string& libelle, std::int32_t i, bool a_des_enfants) {
  if (a_des_enfants) {
    UTL_02_ECRIRE_PUCE_HTML_DYNAM(libelle, &c, {}, i);
  } else {
    UTL_02_ECRIRE_PUCE_HTML(libelle, &c, {}, i);
  }
}

}  // namespace

void LOC_MEMORISER_SOMMAIRE(std::string_view titre, std::int32_t niveau) {
  StockSommaire& store = note_writer().UTL_01_SOMMAIRE;
  std::int32_t nb = 0;
  bool premier = false;
  UTL_01_GET_SOMMAIRE(store, &nb, nullptr, nullptr, nullptr, &premier);
  if (premier) {
    SommaireItems items;
    items.nb_titre = 1;
    items.nb_niveau = 1;
    items.hierarchie = Grid<std::int32_t>(1, 1, VRAI_ENTIER);
    items.libelles = std::vector<std::string>{std::string(titre)};
    items.premier_titre = false;
    UTL_01_SET_SOMMAIRE(store, items);
    return;
  }
  append_summary_entry(store, titre, niveau);
}

std::string LOC_RECUPERER_NUMERO_TITRE() { return text::fixed(numero_titre(), LARGEUR_LIBELLE_SOMMAIRE); }

std::string numero_titre() {
  StockSommaire& store = note_writer().UTL_01_SOMMAIRE;
  std::string numero;
  for (const std::int32_t n : summary_entry_number(store, store.NB_TITRE_SOMMAIRE)) {
    fmt::append_i(numero, n, 0);
    numero += '.';
  }
  return text::cut(numero, LARGEUR_LIBELLE_SOMMAIRE);
}

void LOC_ECRIRE_SOMMAIRE_HTML(Channel* canal) {
  Channel& c = note_canal_html(canal);
  const LectureSommaire l = lire_sommaire();
  const std::int32_t nivmax = std::min(l.niv, note_writer().UTL_02_NIVEAU_MAX_SOMMAIRE);
  const std::string v = fmt::format_int("(I20)", 20 * std::int64_t{l.nb} + 25);
  const std::string haut = "  top :" + v + "px;";
  const std::string bas = "  margin-bottom :" + v + "px;";
  c.line("<style type=\"text/css\"  media=\"screen\">");
  c.line(" .content{ ");
  c.line(" margin-left : 25px;");
  c.line(haut);
  c.line(bas);
  c.line("  z-index: 8;");
  c.line("  position: relative;");
  c.line("} ");
  c.line("</style> ");
  ouvrir(c, "<div class = \"Tab_sommaire\" id= \"tab_sommaire\">", 'v');
  c.line("<h2>Sommaire</h2>");
  std::int32_t dernier = 0;
  pour_chaque_entree(l, [&](std::int32_t i, const std::string& libelle) {
    const std::int32_t L = niveau_entree(l, i);
    if (L < 1 || L > nivmax) return;
    const std::int32_t P = i == 1 ? 1 : niveau_entree(l, i - 1);
    if (L == 1 && i == 1) {
      ouvrir(c, "<ol style=\"list-style-type:upper-roman;\">", 'o');
    } else if (P < L) {
      for (std::int32_t k = P; k < L; ++k) ouvrir(c, "<ol style=\"list-style-type:arabic-numbers;\">", 'o');
    } else if (L < P) {
      for (std::int32_t k = L; k < P; ++k) fermer(c, "</ol>", 'o');
    }
    UTL_02_ECRIRE_PUCE_HTML(libelle, &c, {}, i);
    dernier = L;
  });
  for (std::int32_t k = 0; k < dernier; ++k) fermer(c, "</ol>", 'o');
  fermer(c, "</div> <!-- fin du sommaire-->", 'v');
}

void LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML(Channel* canal, std::optional<std::string_view> nom) {
  Channel& c = note_canal_html(canal);
  const LectureSommaire l = lire_sommaire();
  const std::int32_t nivmax = std::min(l.niv, note_writer().UTL_02_NIVEAU_MAX_SOMMAIRE);
  LOC_ECRIRE_MENU_BAR(c, nom);
  std::int32_t dernier = 0;
  pour_chaque_entree(l, [&](std::int32_t i, const std::string& libelle) {
    const std::int32_t L = niveau_entree(l, i);
    if (L < 1 || L > nivmax) return;
    const std::int32_t P = i == 1 ? 1 : niveau_entree(l, i - 1);
    // An entry followed by a deeper one owns the sub-list opened after it.
    const bool a_des_enfants = i < l.nb && L < nivmax && niveau_entree(l, i + 1) > L;
    if (L == 1 && i == 1) {
      LOC_ECRIRE_BALISE(c);
    } else if (P < L) {
      // One collapsible sub-list driven by the entry before it; a title
      // deeper by more than one level gets plain lists inside it, so that
      // the nesting follows the levels and every list opened is closed.
      LOC_ECRIRE_BALISE_DYNAMIQUE(c, i - 1);
      for (std::int32_t k = P + 1; k < L; ++k) LOC_ECRIRE_BALISE(c);
    } else if (L < P) {
      for (std::int32_t k = L; k < P; ++k) LOC_ECRIRE_FIN_BALISE(c);
    }
    LOC_ECRIRE_PUCE_DYNAMIQUE(c, libelle, i, a_des_enfants);
    dernier = L;
  });
  for (std::int32_t k = 0; k < dernier; ++k) LOC_ECRIRE_FIN_BALISE(c);
  c.line("<br>");
  fermer(c, "</div> <!-- fin du sommaire dynamique-->", 'v');
  fermer(c, "</div> ", 'v');
}

}  // namespace kvo
