#include "report/note_tables.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/note_internal.h"
#include "report/note_text.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

constexpr std::size_t kTexteEchappe = 500;

std::int32_t colonnes_fixes(std::int32_t nb_colonnes_fixes, std::int32_t nb_colonnes) {
  return std::clamp(nb_colonnes_fixes, 0, nb_colonnes);
}

// The table's items as the writers read them: the cells in place, so that
// a table of many rows is never copied, each read as the table keeps it
// (cut to 80 characters, without trailing blanks).
struct Lecture {
  const Grid<std::string>& cellules;
  std::string_view titre;  // the caption's first 300 characters, blanks included
  std::int32_t style = 0;
};

// A cell as the table keeps it: its first 80 characters without trailing
// blanks, a view into the cell.
std::string_view cellule_lue(std::string_view cellule) {
  return text::trim_right(cellule.substr(0, text::byte_offset(cellule, LARGEUR_CELLULE)));
}

Lecture lire(const UTL_01_TYPE_TABLEAU& tableau) {
  const Grid<std::string>& cellules = UTL_01_CELLULES_TABLEAU(tableau);
  const std::string_view titre = tableau.TITRE_TABLEAU;
  return {cellules, titre.substr(0, text::byte_offset(titre, LARGEUR_TITRE_TABLEAU)), tableau.STYLE_TABLEAU};
}

// The cells of a grid as the text writer reads them.
struct CellulesGrille {
  const Grid<std::string>& grille;
  std::int32_t rows() const { return grille.rows(); }
  std::int32_t cols() const { return grille.cols(); }
  std::string_view operator()(std::int32_t r, std::int32_t j) const { return cellule_lue(grille(r, j)); }
};

// The cells of a table read row by row, as the text writer reads them.
struct CellulesSource {
  const SourceTableau& source;
  std::int32_t rows() const { return source.lignes(); }
  std::int32_t cols() const { return source.colonnes(); }
  std::string_view operator()(std::int32_t r, std::int32_t j) const { return cellule_lue(source.cellule(r, j)); }
};

// Largest trimmed length of the texts of each column (index 1 to the number
// of columns), each text of cell (r, j) being texte(r, j).
template <class Texte>
std::vector<std::int32_t> largeurs_colonnes(std::int32_t lignes, std::int32_t colonnes, Texte&& texte) {
  std::vector<std::int32_t> largeurs(static_cast<std::size_t>(std::max(colonnes, 0)) + 1, 0);
  for (std::int32_t j = 1; j <= colonnes; ++j)
    for (std::int32_t r = 1; r <= lignes; ++r)
      largeurs[static_cast<std::size_t>(j)] = std::max(
          largeurs[static_cast<std::size_t>(j)], static_cast<std::int32_t>(text::length(text::trim_right(texte(r, j)))));
  return largeurs;
}

// The split of a table whose columns have these largest lengths.
std::vector<std::int32_t> decouper(const std::vector<std::int32_t>& max_car, std::int32_t nb_colonnes_fixes);

// The table column shown in each column of partial table p (index 1 to its
// number of columns), moving the count of the columns handed out.
std::vector<std::int32_t> colonnes_partiel(std::int32_t p, const std::vector<std::int32_t>& nb_colonnes,
                                           std::int32_t colonnes_table, std::int32_t nb_colonnes_fixes,
                                           std::int32_t& nb_colonnes_traitees) {
  const std::int32_t fixes = colonnes_fixes(nb_colonnes_fixes, colonnes_table);
  const std::int32_t nc = nb_colonnes_partiel(p, nb_colonnes, fixes);
  const std::int32_t premiere = nb_colonnes_traitees + 1;
  nb_colonnes_traitees += nb_colonnes[static_cast<std::size_t>(p - 1)];
  std::vector<std::int32_t> source(static_cast<std::size_t>(std::max(nc, 0)) + 1, 0);
  if (p == 1) {
    for (std::int32_t c = 1; c <= nc; ++c) source[static_cast<std::size_t>(c)] = premiere + c - 1;
  } else {
    for (std::int32_t c = 1; c <= fixes; ++c) source[static_cast<std::size_t>(c)] = c;
    for (std::int32_t m = 1; m <= nc - fixes; ++m) source[static_cast<std::size_t>(fixes + m)] = premiere + m - 1;
  }
  return source;
}

// The table column whose anchor column j of a partial table shows, whose own
// columns begin at column premiere of the table and follow its fixes
// repeated columns; 0 for a repeated column, which carries no anchor.
std::int32_t colonne_ancre(std::int32_t premiere, std::int32_t fixes, std::int32_t j) {
  return j > fixes ? premiere + j - fixes - 1 : 0;
}

// Appends a cell of the HTML note to out: escaped in its 500-character work
// text, then cut to its first 80 characters without breaking a character
// reference in two, without trailing blanks.
void ajouter_cellule_html(std::string_view cellule, std::string& out) {
  const std::size_t debut = out.size();
  append_escaped_field(cellule, kTexteEchappe, out);
  cut_escaped_field(out, debut, LARGEUR_CELLULE);
}

// Work buffers of the table writers, kept from one table to the next so
// that a note of many tables does not allocate them again for each.
struct TamponsTableau {
  std::string textes;
  std::vector<std::size_t> debut;
  std::string sortie;
};

TamponsTableau& tampons() {
  static TamponsTableau t;
  return t;
}

// The HTML cells of a table, each escaped once: their texts one after the
// other in one buffer, cell k (by columns, as the grid keeps them) from
// debut[k] to debut[k + 1].
struct CellulesHtml {
  std::string& textes;
  std::vector<std::size_t>& debut;
  std::int32_t lignes = 0;

  explicit CellulesHtml(const Grid<std::string>& cellules)
      : textes(tampons().textes), debut(tampons().debut), lignes(cellules.rows()) {
    textes.clear();
    debut.clear();
    debut.push_back(0);
    for (std::int32_t j = 1; j <= cellules.cols(); ++j)
      for (std::int32_t r = 1; r <= cellules.rows(); ++r) {
        ajouter_cellule_html(cellule_lue(cellules(r, j)), textes);
        debut.push_back(textes.size());
      }
  }
  std::string_view operator()(std::int32_t r, std::int32_t j) const {
    const std::size_t k = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(lignes) +
                          static_cast<std::size_t>(r - 1);
    return std::string_view(textes).substr(debut[k], debut[k + 1] - debut[k]);
  }
};

template <class T>
bool meme_forme(const Grid<T>* g, const std::array<std::int32_t, 2>& dims) {
  return g == nullptr || (g->rows() == dims[0] && g->cols() == dims[1]);
}

// Whether the word is a number as the formatter writes it: a sign, digits
// and a point, an exponent with its sign, a percent sign ("-0.36000E-01",
// "12.5%").
bool est_nombre(std::string_view m) {
  std::size_t i = 0;
  const auto signe = [&] {
    if (i < m.size() && (m[i] == '-' || m[i] == '+')) ++i;
  };
  const auto chiffres = [&] {
    const std::size_t d = i;
    while (i < m.size() && m[i] >= '0' && m[i] <= '9') ++i;
    return i - d;
  };
  signe();
  std::size_t n = chiffres();
  if (i < m.size() && m[i] == '.') {
    ++i;
    n += chiffres();
  }
  if (n == 0) return false;
  if (i < m.size() && (m[i] == 'E' || m[i] == 'e' || m[i] == 'D' || m[i] == 'd')) {
    ++i;
    signe();
    if (chiffres() == 0) return false;
  }
  if (i < m.size() && m[i] == '%') ++i;
  return i == m.size();
}

// Whether a browser may break the number inside it: after a hyphen that
// follows a digit or a letter, as the exponent's sign ("-0.36000E-" over
// "01"); a leading minus before a digit is never a break.
bool nombre_secable(std::string_view m) { return m.find('-', 1) != std::string_view::npos && est_nombre(m); }

// The rest of a plain cell after its tag's name, appended to sortie: the
// closing of the tag and the escaped text, its verdict marks in their
// boxes. A number a browser could break is one unbreakable word: the cell
// that holds it alone is of the class "nombre", and in a cell of other
// words too, the number is a span of that class (the style sheets keep
// both on one line).
void ajouter_cellule_insecable(std::string_view html, std::string& sortie) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t debut = 0;
  while (debut < html.size() && blanc(html[debut])) ++debut;
  if (html.find('-', debut + 1) == std::string_view::npos) {
    sortie += '>';
    note::append_verdict_marks(html, sortie);
    return;
  }
  const std::string_view seul = html.substr(debut);
  if (std::none_of(seul.begin(), seul.end(), blanc) && nombre_secable(seul)) {
    sortie += " class='nombre'>";
    sortie += html;
    return;
  }
  sortie += '>';
  std::string avec;
  std::size_t i = 0;
  while (i < html.size()) {
    if (blanc(html[i])) {
      avec += html[i++];
      continue;
    }
    std::size_t fin = i;
    while (fin < html.size() && !blanc(html[fin])) ++fin;
    const std::string_view mot = html.substr(i, fin - i);
    if (nombre_secable(mot)) {
      avec += "<span class='nombre'>";
      avec += mot;
      avec += "</span>";
    } else {
      avec += mot;
    }
    i = fin;
  }
  note::append_verdict_marks(avec, sortie);
}

// One cell of an HTML table on one line after its indentation, appended to
// sortie: its tag, its escaped text and its anchor.
void LOC_CODE_TAB_HTML(std::string& sortie, std::string_view balise, std::string_view texte, std::int32_t genre,
                       std::string_view intitule, std::optional<std::string_view> fichier) {
  // Kinds other than 0, 1 and 2 are written as plain cells, so that no cell
  // is lost and each row keeps one cell per line.
  if (genre < 0 || genre > 2) genre = 0;
  sortie += "    <";
  sortie += balise;
  if (genre == 0) {
    // The plain cell, by far the most frequent, written in place; a number
    // a browser could break is kept whole.
    ajouter_cellule_insecable(text::trim_right(texte), sortie);
  } else {
    std::string element(balise);
    const std::string mot = UTL_02_ECRIRE_CODE_MOT_HTML(
        note::marques_verdict(text::trim_right(texte)), genre, intitule, element, fichier);
    if (genre == 2) {
      sortie += "><";
      sortie += element;
      sortie += mot;
      sortie += "</";
      sortie += element;
      sortie += '>';
    } else {
      sortie += mot;
    }
  }
  sortie += "</";
  sortie += balise;
  sortie += ">\n";
}

}  // namespace

// ---- Table splitting

std::vector<std::int32_t> LOC_CALCUL_NB_TABLEAUX_PARTIELS(const Grid<std::string>& cellules,
                                                          std::int32_t nb_colonnes_fixes) {
  return decouper(largeurs_colonnes(cellules.rows(), cellules.cols(),
                                    [&](std::int32_t r, std::int32_t j) -> const std::string& { return cellules(r, j); }),
                  nb_colonnes_fixes);
}

namespace {

std::vector<std::int32_t> decouper(const std::vector<std::int32_t>& max_car, std::int32_t nb_colonnes_fixes) {
  const NoteWriterState& st = note_writer();
  const std::int32_t s = st.UTL_02_INDENTATION;
  const std::int64_t limite = std::int64_t{st.UTL_02_LARGEUR_LIGNE} - 4;
  const auto nc = static_cast<std::int32_t>(max_car.size()) - 1;
  const std::int32_t fixes = colonnes_fixes(nb_colonnes_fixes, nc);
  std::int64_t largeur_fixes = std::int64_t{fixes} * s;
  for (std::int32_t k = 1; k <= fixes; ++k) largeur_fixes += max_car[static_cast<std::size_t>(k)];

  std::vector<std::int32_t> nb_colonnes;
  std::int64_t W = 0;
  std::int32_t n = 0;
  for (std::int32_t j = 1; j <= nc; ++j) {
    if (!nb_colonnes.empty() && n == 1) W += largeur_fixes + max_car[static_cast<std::size_t>(j - 1)];
    W += max_car[static_cast<std::size_t>(j)] + s;
    ++n;
    if (j == nc && W <= limite) {
      nb_colonnes.push_back(n);
    } else if (W > limite) {
      if (n == 1) {
        // The first column alone is wider than the line: it cannot be split
        // and stands alone in the first partial table.
        if (j == nc) nb_colonnes.push_back(1);
        continue;
      }
      nb_colonnes.push_back(n - 1);
      n = 1;
      W = 0;
      if (j == nc) nb_colonnes.push_back(1);
    }
  }
  return nb_colonnes;
}

}  // namespace

std::int32_t nb_colonnes_partiel(std::int32_t p, const std::vector<std::int32_t>& nb_colonnes,
                                     std::int32_t nb_colonnes_fixes) {
  const std::int32_t propres = nb_colonnes[static_cast<std::size_t>(p - 1)];
  return p == 1 ? propres : propres + std::max(nb_colonnes_fixes, 0);
}

Grid<std::string> LOC_RECUPERER_TABLEAU_PARTIEL(std::int32_t p, const std::vector<std::int32_t>& nb_colonnes,
                                                const Grid<std::string>& cellules, std::int32_t nb_colonnes_fixes,
                                                std::int32_t& nb_colonnes_traitees) {
  const std::vector<std::int32_t> source =
      colonnes_partiel(p, nb_colonnes, cellules.cols(), nb_colonnes_fixes, nb_colonnes_traitees);
  const auto nc = static_cast<std::int32_t>(source.size()) - 1;
  Grid<std::string> partiel(cellules.rows(), nc);
  for (std::int32_t r = 1; r <= cellules.rows(); ++r)
    for (std::int32_t c = 1; c <= nc; ++c) partiel(r, c) = cellules(r, source[static_cast<std::size_t>(c)]);
  return partiel;
}

void UTL_02_RECUPERER_TABLEAU_PARTIEL_ANCRE(std::int32_t p, std::int32_t premiere, const AncresTableau& ancres,
                                            std::int32_t nb_colonnes_fixes, std::int32_t nb_colonnes,
                                            Grid<std::int32_t>& types_partiel, Grid<std::string>& intitules_partiel,
                                            Grid<std::string>* fichiers_partiel) {
  const Grid<std::int32_t>& types = *ancres.types;
  const Grid<std::string>& intitules = *ancres.intitules;
  const bool avec_fichiers = ancres.fichiers != nullptr && fichiers_partiel != nullptr;
  const std::int32_t rows = types.rows();
  const std::int32_t fixes = p == 1 ? 0 : colonnes_fixes(nb_colonnes_fixes, types.cols());
  types_partiel = Grid<std::int32_t>(rows, nb_colonnes, 0);
  intitules_partiel = Grid<std::string>(rows, nb_colonnes, std::string(LARGEUR_CELLULE, ' '));
  if (avec_fichiers) *fichiers_partiel = Grid<std::string>(rows, nb_colonnes, std::string(LARGEUR_CELLULE, ' '));
  for (std::int32_t r = 1; r <= rows; ++r) {
    // The repeated columns of later partial tables keep kind 0 and blanks.
    for (std::int32_t j = fixes + 1; j <= nb_colonnes; ++j) {
      const std::int32_t source = colonne_ancre(premiere, fixes, j);
      types_partiel(r, j) = types(r, source);
      intitules_partiel(r, j) = intitules(r, source);
      if (avec_fichiers) (*fichiers_partiel)(r, j) = (*ancres.fichiers)(r, source);
    }
  }
}

// ---- Writers

void UTL_02_ECRIRE_TABLEAU(const UTL_01_TYPE_TABLEAU& tableau, Channel* txt, Channel* html,
                           std::int32_t nb_colonnes_fixes, const AncresTableau& ancres) {
  const NoteWriterState& s = note_writer();
  Channel& canal_txt = note_canal_txt(txt);
  Channel& canal_html = note_canal_html(html);
  if (s.UTL_02_SORTIE_TXT) UTL_02_ECRIRE_TABLEAU_TXT(tableau, &canal_txt, nb_colonnes_fixes);
  if (s.UTL_02_SORTIE_HTML) {
    const AncresTableau a = ancres.types ? ancres : AncresTableau{};
    UTL_02_ECRIRE_TABLEAU_HTML(tableau, &canal_html, nb_colonnes_fixes, a);
  }
}

namespace {

// Size from which the lines gathered for a table go to their channel.
constexpr std::size_t kBlocEcriture = std::size_t{1} << 16;

// Hands the lines gathered to the channel in one write; they end with a
// line end, which the channel's own line end stands for.
void ecrire_lignes(Channel& c, std::string& sortie) {
  if (sortie.empty()) return;
  sortie.pop_back();
  c.line(sortie);
}

// The pieces of the text note's records gathered for one write. The text
// note's channel keeps a page break written alone on its record as it
// stands, so such a piece goes on its own, after what is gathered before it.
// What is gathered goes out at `fin`, never when the gatherer is destroyed:
// a table cut short by a stop (memory exhausted) leaves its last records
// out rather than write while the stop is on its way.
class Lignes {
 public:
  // texte is the buffer the pieces are gathered in, emptied first.
  Lignes(Channel& c, std::string& texte) : c_(c), texte_(texte) { texte_.clear(); }
  Lignes(const Lignes&) = delete;
  Lignes& operator=(const Lignes&) = delete;
  ~Lignes() { texte_.clear(); }

  // Writes what is still gathered: the end of the table.
  void fin() { vider(); }

  // Continues the current record.
  void put(std::string_view piece) {
    if (piece == "\f" || piece == "\f\n") {
      vider();
      c_.put(piece);
      return;
    }
    texte_ += piece;
    ouvert_ = true;
  }
  // Ends the current record. What is gathered goes to the channel once it
  // fills a block, at a record end: a table of many rows is never held whole,
  // and the channel receives the same records.
  void line(std::string_view piece = {}) {
    if (piece == "\f") {
      vider();
      c_.line(piece);
      return;
    }
    texte_ += piece;
    texte_ += '\n';
    ouvert_ = false;
    if (texte_.size() >= kBlocEcriture) vider();
  }

 private:
  void vider() {
    if (texte_.empty()) return;
    if (ouvert_) {
      c_.put(texte_);
    } else {
      ecrire_lignes(c_, texte_);
    }
    texte_.clear();
  }

  Channel& c_;
  std::string& texte_;
  bool ouvert_ = false;
};

// The text form of the table whose cells are read through `cellules`
// (rows(), cols(), and each cell as the table keeps it), written in blocks
// of whole records.
template <class Cellules>
void ecrire_txt(Channel& c, const Cellules& cellules, std::string_view titre, std::int32_t style,
                std::int32_t nb_colonnes_fixes) {
  NoteWriterState& st = note_writer();
  const std::int32_t s = st.UTL_02_INDENTATION;
  const std::int32_t m = (s + 1) / 2;  // position of the mark in the separator
  std::string& espace = st.ESPACE;
  auto marquer = [&](char marque) {
    if (m >= 1 && static_cast<std::size_t>(m) <= espace.size()) espace[static_cast<std::size_t>(m - 1)] = marque;
  };
  const bool style_connu = style >= 0 && style <= 6;
  if (style_connu) {
    // A mark left at another place by a table of another spacing goes.
    espace.assign(espace.size(), ' ');
    marquer(style == 0 ? ' ' : '|');
  }
  if (s < 3) espace.assign(espace.size(), ' ');
  // The column separator: the first s characters of the separator text,
  // padded with blanks.
  auto separateur = [&](std::string& ligne) {
    if (s <= 0) return;
    const std::string_view e = std::string_view(espace).substr(0, text::byte_offset(espace, static_cast<std::size_t>(s)));
    ligne += e;
    const std::size_t n = text::length(e);
    if (n < static_cast<std::size_t>(s)) ligne.append(static_cast<std::size_t>(s) - n, ' ');
  };
  // A cell right-aligned in w characters.
  auto cadrer = [](std::string& ligne, std::string_view t, std::size_t w) {
    const std::size_t n = text::length(t);
    if (n < w) ligne.append(w - n, ' ');
    ligne += t;
  };

  Lignes sortie(c, tampons().sortie);
  std::string piece;
  if (!text::trim_right(titre).empty()) {
    sortie.put("    ");
    sortie.line(text::trim_right(titre));
    sortie.line();
  }
  const std::vector<std::int32_t> largeurs = largeurs_colonnes(cellules.rows(), cellules.cols(), cellules);
  const std::vector<std::int32_t> nb_colonnes = decouper(largeurs, nb_colonnes_fixes);
  std::int32_t traitees = 0;
  const std::int32_t lignes = cellules.rows();
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(nb_colonnes.size()); ++p) {
    // The partial table is read in place, through the columns it shows.
    const std::vector<std::int32_t> source =
        colonnes_partiel(p, nb_colonnes, cellules.cols(), nb_colonnes_fixes, traitees);
    const auto nc = static_cast<std::int32_t>(source.size()) - 1;
    auto cellule = [&](std::int32_t k, std::int32_t j) { return cellules(k, source[static_cast<std::size_t>(j)]); };
    std::vector<std::size_t> w(static_cast<std::size_t>(nc) + 1, 0);
    std::int64_t regle = std::int64_t{nc} * s - 1;
    for (std::int32_t j = 1; j <= nc; ++j) {
      w[static_cast<std::size_t>(j)] =
          static_cast<std::size_t>(largeurs[static_cast<std::size_t>(source[static_cast<std::size_t>(j)])]);
      regle += static_cast<std::int64_t>(w[static_cast<std::size_t>(j)]);
    }
    const std::string tirets(static_cast<std::size_t>(std::max<std::int64_t>(regle, 1)), '-');
    for (std::int32_t k = 1; k <= lignes; ++k) {
      // The row after its indentation, each cell right-aligned in place.
      sortie.put("  ");
      for (std::int32_t j = 1; j < nc; ++j) {
        if (style == 2) marquer(j == 1 ? '|' : ' ');
        piece.clear();
        cadrer(piece, cellule(k, j), w[static_cast<std::size_t>(j)]);
        separateur(piece);
        sortie.put(piece);
      }
      piece.clear();
      cadrer(piece, cellule(k, nc), w[static_cast<std::size_t>(nc)]);
      sortie.line(piece);
      const bool trait = style == 1 || style == 4 || style == 5 || style == 6 || (style == 2 && k == 1) ||
                         (style == 3 && (k % 2 == 1 || k == lignes));
      if (trait) {
        sortie.put("  ");
        sortie.line(tirets);
      }
    }
    sortie.line();
  }
  sortie.fin();
}

// The HTML cells and anchors of a grid: each cell escaped once, the anchors
// read from their own grids.
struct HtmlGrille {
  const Grid<std::string>& cellules;
  const AncresTableau& ancres;
  CellulesHtml html_;

  HtmlGrille(const Grid<std::string>& c, const AncresTableau& a) : cellules(c), ancres(a), html_(c) {}
  std::int32_t rows() const { return cellules.rows(); }
  std::int32_t cols() const { return cellules.cols(); }
  std::string_view html(std::int32_t r, std::int32_t j) const { return html_(r, j); }
  bool avec_ancres() const { return ancres.types != nullptr && ancres.intitules != nullptr; }
  std::int32_t colonnes_ancres() const { return ancres.types->cols(); }
  // The anchor of column a of the table (none for 0) in row r.
  void ancre(std::int32_t r, std::int32_t a, std::int32_t& genre, std::string& intitule,
             std::optional<std::string_view>& fichier) const {
    if (a > 0) {
      genre = (*ancres.types)(r, a);
      intitule = text::trim_right((*ancres.intitules)(r, a));
    }
    if (ancres.fichiers) fichier = a > 0 ? text::trim_right((*ancres.fichiers)(r, a)) : std::string_view{};
  }
};

// The HTML cells and anchors of a table read row by row: each cell escaped
// when it is read, into a buffer that the next read reuses.
struct HtmlSource {
  const SourceTableau& source;
  mutable std::string echappee;

  std::int32_t rows() const { return source.lignes(); }
  std::int32_t cols() const { return source.colonnes(); }
  std::string_view html(std::int32_t r, std::int32_t j) const {
    echappee.clear();
    ajouter_cellule_html(cellule_lue(source.cellule(r, j)), echappee);
    return echappee;
  }
  bool avec_ancres() const { return source.avec_ancres(); }
  std::int32_t colonnes_ancres() const { return source.colonnes(); }
  void ancre(std::int32_t r, std::int32_t a, std::int32_t& genre, std::string& intitule,
             std::optional<std::string_view>&) const {
    if (a <= 0) return;
    genre = source.genre_ancre(r, a);
    intitule = text::trim_right(source.intitule_ancre(r, a));
  }
};

// The HTML form of the table read through `table` (rows(), cols(), each
// escaped cell and its anchor), written in blocks of whole rows.
template <class Table>
void ecrire_html(Channel& c, const Table& table, std::string_view titre_lu, std::int32_t style_lu,
                 std::int32_t nb_colonnes_fixes) {
  const std::array<std::int32_t, 2> dims{table.rows(), table.cols()};
  const bool avec_ancres = table.avec_ancres();
  std::string titre;
  append_escaped_field(titre_lu, LARGEUR_TITRE_TABLEAU, titre);

  // The split follows the lengths of the escaped cells, which are pure ASCII.
  std::vector<std::int32_t> largeurs(static_cast<std::size_t>(dims[1]) + 1, 0);
  for (std::int32_t j = 1; j <= dims[1]; ++j)
    for (std::int32_t r = 1; r <= dims[0]; ++r)
      largeurs[static_cast<std::size_t>(j)] =
          std::max(largeurs[static_cast<std::size_t>(j)], static_cast<std::int32_t>(table.html(r, j).size()));
  const std::vector<std::int32_t> nb_colonnes = decouper(largeurs, nb_colonnes_fixes);
  std::string& sortie = tampons().sortie;
  sortie.clear();
  const auto nb_parties = static_cast<std::int32_t>(nb_colonnes.size());
  // Styles outside 0 to 6 are written as style 0.
  const std::int32_t style = (style_lu >= 0 && style_lu <= 6) ? style_lu : 0;
  std::int32_t traitees = 0;
  bool table_ouverte = false;
  for (std::int32_t p = 1; p <= nb_parties; ++p) {
    const std::int32_t premiere = traitees + 1;
    const std::vector<std::int32_t> source = colonnes_partiel(p, nb_colonnes, dims[1], nb_colonnes_fixes, traitees);
    const auto nc = static_cast<std::int32_t>(source.size()) - 1;
    const std::int32_t fixes_ancres =
        p == 1 || !avec_ancres ? 0 : colonnes_fixes(nb_colonnes_fixes, table.colonnes_ancres());
    sortie += "<br>\n<center><TABLE class='table_donnees' BORDER=";
    sortie += style == 0 ? "0>\n" : "1>\n";
    if (!titre.empty()) {
      sortie += "  <CAPTION> ";
      sortie += titre;
      if (nb_parties > 1) sortie += ", Partie : " + fmt::format_int("(I0)", p);
      sortie += " </CAPTION>\n";
    }
    for (std::int32_t r = 1; r <= dims[0]; ++r) {
      sortie += "  <TR ALIGN=LEFT>\n";
      for (std::int32_t j = 1; j <= nc; ++j) {
        const bool entete = (r == 1 && style >= 2 && style <= 5) || (j == 1 && (style == 5 || style == 6));
        std::int32_t genre = 0;
        std::string intitule;
        std::optional<std::string_view> fichier;
        // The repeated columns of later partial tables carry no anchor.
        if (avec_ancres) table.ancre(r, colonne_ancre(premiere, fixes_ancres, j), genre, intitule, fichier);
        LOC_CODE_TAB_HTML(sortie, entete ? "TH" : "TD", table.html(r, source[static_cast<std::size_t>(j)]), genre,
                          intitule, fichier);
      }
      sortie += "  </TR>\n";
      // A table of many rows goes out in blocks of whole rows, inside the
      // table: it is marked open in the note until its end is written, so
      // that a stop on the way (memory exhausted) closes it.
      if (sortie.size() >= kBlocEcriture) {
        ecrire_lignes(c, sortie);
        sortie.clear();
        if (!table_ouverte) note_bloc_ouvert(c, 't');
        table_ouverte = true;
      }
    }
    sortie += "</TABLE></center>\n";
  }
  ecrire_lignes(c, sortie);
  if (table_ouverte) note_bloc_ferme(c, 't');
}

// The HTML form of a grid with its anchors, which must have its shape.
void ecrire_html_grille(Channel& c, const Lecture& l, std::int32_t nb_colonnes_fixes, const AncresTableau& ancres) {
  const std::array<std::int32_t, 2> dims{l.cellules.rows(), l.cellules.cols()};
  if (!meme_forme(ancres.types, dims) || !meme_forme(ancres.intitules, dims) || !meme_forme(ancres.fichiers, dims)) {
    console().list({"Le tableau d'ancre est mal dimensionne"});
    return;
  }
  ecrire_html(c, HtmlGrille(l.cellules, ancres), l.titre, l.style, nb_colonnes_fixes);
}

}  // namespace

void UTL_02_ECRIRE_TABLEAU_TXT(const UTL_01_TYPE_TABLEAU& tableau, Channel* canal, std::int32_t nb_colonnes_fixes) {
  Channel& c = note_canal_txt(canal);
  const Lecture l = lire(tableau);
  ecrire_txt(c, CellulesGrille{l.cellules}, l.titre, l.style, nb_colonnes_fixes);
}

void UTL_02_ECRIRE_TABLEAU_HTML(const UTL_01_TYPE_TABLEAU& tableau, Channel* canal, std::int32_t nb_colonnes_fixes,
                                const AncresTableau& ancres) {
  Channel& c = note_canal_html(canal);
  ecrire_html_grille(c, lire(tableau), nb_colonnes_fixes, ancres);
}

void write_table_cells(const Grid<std::string>& cellules, std::string_view titre, std::int32_t style) {
  const NoteWriterState& s = note_writer();
  const Lecture l{cellules, titre.substr(0, text::byte_offset(titre, LARGEUR_TITRE_TABLEAU)), style};
  if (s.UTL_02_SORTIE_TXT) ecrire_txt(note_canal_txt(nullptr), CellulesGrille{cellules}, l.titre, l.style, 0);
  if (s.UTL_02_SORTIE_HTML) ecrire_html_grille(note_canal_html(nullptr), l, 0, {});
}

void write_table_rows(const SourceTableau& source) {
  const NoteWriterState& s = note_writer();
  if (s.UTL_02_SORTIE_TXT) ecrire_txt(note_canal_txt(nullptr), CellulesSource{source}, {}, 0, 0);
  if (s.UTL_02_SORTIE_HTML) ecrire_html(note_canal_html(nullptr), HtmlSource{source, {}}, {}, 0, 0);
}

}  // namespace kvo
