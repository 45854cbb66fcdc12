#include "report/note_types.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/channel.h"
#include "core/stop.h"
#include "core/text.h"

namespace kvo {

namespace {

// A misuse of the note writer's records by its own callers: one console
// line, then a stop without stop code.
[[noreturn]] void erreur_programmation(std::string_view message) {
  console().list({"ERREUR PROGRAMMATION ", message});
  stop_without_code(std::string(message));
}

template <class T>
bool fits_in(const Grid<T>& out, const Grid<T>& stored) {
  return out.rows() <= stored.rows() && out.cols() <= stored.cols();
}

// The level of entry i (1-based): the row of its true cell; 0 when none.
std::int32_t niveau_entree(const Grid<std::int32_t>& h, std::int32_t i) {
  for (std::int32_t r = 1; r <= h.rows(); ++r)
    if (h(r, i) & 1) return r;
  return 0;
}

// Adds the numbering of the next entry, of that level.
void numeroter_entree(StockSommaire& store, std::int32_t niveau) {
  const auto i = static_cast<std::int32_t>(store.entry_ordinals.size()) + 1;
  std::int32_t ordinal = 0;
  std::int32_t parent = 0;
  if (niveau >= 1) {
    if (store.last_of_level.size() <= static_cast<std::size_t>(niveau))
      store.last_of_level.resize(static_cast<std::size_t>(niveau) + 1, 0);
    const std::int32_t precedent = store.last_of_level[static_cast<std::size_t>(niveau)];
    parent = store.last_of_level[static_cast<std::size_t>(niveau - 1)];
    ordinal =
        precedent > parent ? store.entry_ordinals[static_cast<std::size_t>(precedent - 1)] + 1 : 1;
    store.last_of_level[static_cast<std::size_t>(niveau)] = i;
  }
  store.entry_ordinals.push_back(ordinal);
  store.entry_parents.push_back(parent);
}

// Numbers every entry again when the tables were replaced since.
void numerotation_a_jour(StockSommaire& store) {
  if (store.entry_ordinals.size() == static_cast<std::size_t>(store.NB_TITRE_SOMMAIRE)) return;
  store.entry_ordinals.clear();
  store.entry_parents.clear();
  store.last_of_level.assign(1, 0);
  if (!store.TAB_HIERARCHIE_SOMMAIRE ||
      store.TAB_HIERARCHIE_SOMMAIRE->cols() < store.NB_TITRE_SOMMAIRE)
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
  for (std::int32_t i = 1; i <= store.NB_TITRE_SOMMAIRE; ++i)
    numeroter_entree(store, niveau_entree(*store.TAB_HIERARCHIE_SOMMAIRE, i));
}

}  // namespace

void append_summary_entry(StockSommaire& store, std::string_view titre,
                          std::int32_t niveau) {
  const std::int32_t nb = store.NB_TITRE_SOMMAIRE;
  const std::int32_t niv = store.NB_NIVEAU_SOMMAIRE;
  if (!store.TAB_HIERARCHIE_SOMMAIRE || store.TAB_HIERARCHIE_SOMMAIRE->rows() != niv ||
      store.TAB_HIERARCHIE_SOMMAIRE->cols() != nb)
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
  if (!store.TAB_LIB_SOMMAIRE || store.TAB_LIB_SOMMAIRE->size() != static_cast<std::size_t>(nb))
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des libelles absente ou trop petite");
  numerotation_a_jour(store);

  Grid<std::int32_t>& h = *store.TAB_HIERARCHIE_SOMMAIRE;
  const std::int32_t n = std::clamp(niveau, 1, niv + 1);
  if (n > niv) {
    // A new level: the table gets one row more (at most once per level).
    Grid<std::int32_t> plus(niv + 1, nb, FAUX_ENTIER);
    for (std::int32_t j = 1; j <= nb; ++j)
      for (std::int32_t r = 1; r <= niv; ++r) plus(r, j) = h(r, j);
    h = std::move(plus);
    store.NB_NIVEAU_SOMMAIRE = niv + 1;
  }
  h.add_column(FAUX_ENTIER);
  h(n, nb + 1) = VRAI_ENTIER;
  store.TAB_LIB_SOMMAIRE->push_back(text::fixed(titre, LARGEUR_LIBELLE_SOMMAIRE));
  store.TAB_NUMERO_SOMMAIRE.reset();
  store.NB_TITRE_SOMMAIRE = nb + 1;
  numeroter_entree(store, n);
}

std::vector<std::int32_t> summary_entry_number(StockSommaire& store, std::int32_t entry) {
  numerotation_a_jour(store);
  if (entry < 1 || entry > store.NB_TITRE_SOMMAIRE) return {};
  const std::int32_t niveau = niveau_entree(*store.TAB_HIERARCHIE_SOMMAIRE, entry);
  std::vector<std::int32_t> numero(static_cast<std::size_t>(niveau), 0);
  std::int32_t e = entry;
  for (std::int32_t k = niveau; k >= 1 && e >= 1; --k) {
    numero[static_cast<std::size_t>(k - 1)] = store.entry_ordinals[static_cast<std::size_t>(e - 1)];
    e = store.entry_parents[static_cast<std::size_t>(e - 1)];
  }
  return numero;
}

void UTL_01_INI_SOMMAIRE(StockSommaire& store) {
  SommaireItems items;
  items.nb_titre = 1;
  items.nb_niveau = 1;
  items.hierarchie = Grid<std::int32_t>(1, 1, FAUX_ENTIER);
  items.libelles = std::vector<std::string>(1, std::string());
  items.numeros = Grid<std::string>(1, 1, std::string(LARGEUR_LIBELLE_SOMMAIRE, ' '));
  UTL_01_SET_SOMMAIRE(store, items);
  SommaireItems flag;
  flag.premier_titre = true;
  UTL_01_SET_SOMMAIRE(store, flag);
}

void UTL_01_SET_SOMMAIRE(StockSommaire& store, const SommaireItems& items) {
  if (items.premier_titre) store.PREMIER_TITRE_SOMMAIRE = *items.premier_titre;
  if (items.nb_titre) store.NB_TITRE_SOMMAIRE = *items.nb_titre;
  if (items.nb_niveau) store.NB_NIVEAU_SOMMAIRE = *items.nb_niveau;
  if (items.nb_titre && items.nb_niveau) {
    store.TAB_HIERARCHIE_SOMMAIRE.reset();
    store.TAB_LIB_SOMMAIRE.reset();
    store.TAB_NUMERO_SOMMAIRE.reset();
  }
  if (items.hierarchie) store.TAB_HIERARCHIE_SOMMAIRE = *items.hierarchie;
  if (items.libelles) {
    std::vector<std::string> labels;
    labels.reserve(items.libelles->size());
    for (const std::string& l : *items.libelles) labels.push_back(text::fixed(l, LARGEUR_LIBELLE_SOMMAIRE));
    store.TAB_LIB_SOMMAIRE = std::move(labels);
  }
  if (items.numeros) store.TAB_NUMERO_SOMMAIRE = *items.numeros;
  if (items.hierarchie || items.nb_titre) {
    store.entry_ordinals.clear();
    store.entry_parents.clear();
    store.last_of_level.clear();
  }
}

void UTL_01_GET_SOMMAIRE(const StockSommaire& store, std::int32_t* nb_titre, Grid<std::int32_t>* hierarchie,
                         std::vector<std::string>* libelles, std::int32_t* nb_niveau, bool* premier_titre,
                         Grid<std::string>* numeros) {
  if (nb_titre) *nb_titre = store.NB_TITRE_SOMMAIRE;
  if (hierarchie) {
    if (!store.TAB_HIERARCHIE_SOMMAIRE || !fits_in(*hierarchie, *store.TAB_HIERARCHIE_SOMMAIRE))
      erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
    for (int i = 1; i <= hierarchie->rows(); ++i)
      for (int j = 1; j <= hierarchie->cols(); ++j) (*hierarchie)(i, j) = (*store.TAB_HIERARCHIE_SOMMAIRE)(i, j);
  }
  if (libelles) {
    if (!store.TAB_LIB_SOMMAIRE || libelles->size() > store.TAB_LIB_SOMMAIRE->size())
      erreur_programmation("UTL_01_GET_SOMMAIRE : table des libelles absente ou trop petite");
    for (std::size_t i = 0; i < libelles->size(); ++i) (*libelles)[i] = (*store.TAB_LIB_SOMMAIRE)[i];
  }
  if (nb_niveau) *nb_niveau = store.NB_NIVEAU_SOMMAIRE;
  if (premier_titre) *premier_titre = store.PREMIER_TITRE_SOMMAIRE;
  if (numeros) {
    if (!store.TAB_NUMERO_SOMMAIRE || !fits_in(*numeros, *store.TAB_NUMERO_SOMMAIRE))
      erreur_programmation("UTL_01_GET_SOMMAIRE : table des numeros absente ou trop petite");
    for (int i = 1; i <= numeros->rows(); ++i)
      for (int j = 1; j <= numeros->cols(); ++j) (*numeros)(i, j) = (*store.TAB_NUMERO_SOMMAIRE)(i, j);
  }
}

void UTL_01_SET_TABLEAU(UTL_01_TYPE_TABLEAU& table, const Grid<std::string>* cells,
                        std::optional<std::string_view> titre, std::optional<std::int32_t> style,
                        std::optional<std::array<std::int32_t, 2>> dimensions) {
  if (dimensions) table.DIM_TABLEAU = *dimensions;
  if (titre) table.TITRE_TABLEAU = text::fixed(*titre, LARGEUR_TITRE_TABLEAU);
  if (style) table.STYLE_TABLEAU = *style;
  if (cells) {
    Grid<std::string> copy(cells->rows(), cells->cols());
    for (int r = 1; r <= cells->rows(); ++r)
      for (int c = 1; c <= cells->cols(); ++c) copy(r, c) = text::fixed((*cells)(r, c), LARGEUR_CELLULE);
    table.TABLEAU = std::move(copy);
    table.DIM_TABLEAU = {cells->rows(), cells->cols()};
  }
}

void UTL_01_GET_TABLEAU(const UTL_01_TYPE_TABLEAU& table, Grid<std::string>* cells, std::string* titre,
                        std::int32_t* style, std::array<std::int32_t, 2>* dimensions, std::size_t largeur_cellule,
                        std::size_t largeur_titre) {
  if (cells) {
    const bool described = table.TABLEAU && table.TABLEAU->rows() == table.DIM_TABLEAU[0] &&
                           table.TABLEAU->cols() == table.DIM_TABLEAU[1];
    if (!described || !fits_in(*cells, *table.TABLEAU))
      erreur_programmation("UTL_01_GET_TABLEAU : cellules absentes ou tableau demande trop grand");
    for (int r = 1; r <= cells->rows(); ++r)
      for (int c = 1; c <= cells->cols(); ++c) (*cells)(r, c) = text::fixed((*table.TABLEAU)(r, c), largeur_cellule);
  }
  if (titre) *titre = text::fixed(table.TITRE_TABLEAU, largeur_titre);
  if (style) *style = table.STYLE_TABLEAU;
  if (dimensions) *dimensions = table.DIM_TABLEAU;
}

void UTL_01_VIDER_TABLEAU(UTL_01_TYPE_TABLEAU& table) { table.TABLEAU.reset(); }

void UTL_01_RECOPIER_TABLEAU(const UTL_01_TYPE_TABLEAU& source, UTL_01_TYPE_TABLEAU& target) {
  target = UTL_01_TYPE_TABLEAU{};
  std::array<std::int32_t, 2> dims{};
  UTL_01_GET_TABLEAU(source, nullptr, nullptr, nullptr, &dims);
  Grid<std::string> cells(dims[0], dims[1]);
  std::string titre;
  std::int32_t style = 0;
  UTL_01_GET_TABLEAU(source, &cells, &titre, &style);
  UTL_01_SET_TABLEAU(target, &cells, titre, style, dims);
}

}  // namespace kvo
