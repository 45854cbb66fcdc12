// Result tables in the calculation note: the split of a wide table into
// partial tables that fit the line, the text table writer and the HTML table
// writer, and the dispatch of a table to both notes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/channel.h"
#include "report/note_types.h"

namespace kvo {

// Anchors of an HTML table, each array shaped like the table: kind per cell
// (0 plain, 1 link target, 2 link), label per cell (id of a target, or id
// that a link points to) and, optionally, the file a link points into.
struct AncresTableau {
  const Grid<std::int32_t>* types = nullptr;
  const Grid<std::string>* intitules = nullptr;
  const Grid<std::string>* fichiers = nullptr;
};

// ---- Table splitting


// Anchors of partial table p, whose own columns begin at column premiere of
// the table; the repeated columns of later partial tables carry no anchor.
void UTL_02_RECUPERER_TABLEAU_PARTIEL_ANCRE(std::int32_t p, std::int32_t premiere, const AncresTableau& ancres,
                                            std::int32_t nb_colonnes_fixes, std::int32_t nb_colonnes,
                                            Grid<std::int32_t>& types_partiel, Grid<std::string>& intitules_partiel,
                                            Grid<std::string>* fichiers_partiel = nullptr);

// ---- Writers

// Writes a result table into each note whose output is on. The anchors go
// to the HTML note only when their kinds are given.
void UTL_02_ECRIRE_TABLEAU(const UTL_01_TYPE_TABLEAU& tableau, Channel* txt = nullptr, Channel* html = nullptr,
                           std::int32_t nb_colonnes_fixes = 0, const AncresTableau& ancres = {});
void UTL_02_ECRIRE_TABLEAU_TXT(const UTL_01_TYPE_TABLEAU& tableau, Channel* canal = nullptr,
                               std::int32_t nb_colonnes_fixes = 0);
void UTL_02_ECRIRE_TABLEAU_HTML(const UTL_01_TYPE_TABLEAU& tableau, Channel* canal = nullptr,
                                std::int32_t nb_colonnes_fixes = 0, const AncresTableau& ancres = {});

// Writes into each note whose output is on, on the writer's units, what
// UTL_02_ECRIRE_TABLEAU writes of the table that UTL_01_SET_TABLEAU would
// make of these cells, caption and style, reading the cells in place.
void write_table_cells(const Grid<std::string>& cellules, std::string_view titre, std::int32_t style = 0);

// A table whose cells and anchors are produced as they are read, so that a
// table of many rows is written without being gathered.
class SourceTableau {
 public:
  virtual ~SourceTableau() = default;
  virtual std::int32_t lignes() const = 0;
  virtual std::int32_t colonnes() const = 0;
  // The text of cell (r, j) (1-based); the view may change at the next read.
  virtual std::string_view cellule(std::int32_t r, std::int32_t j) const = 0;
  // True when cells carry anchors, then read by the two functions below.
  virtual bool avec_ancres() const { return false; }
  // Anchor kind of cell (r, j) (0 plain, 1 link target, 2 link) and its label.
  virtual std::int32_t genre_ancre(std::int32_t, std::int32_t) const { return 0; }
  virtual std::string_view intitule_ancre(std::int32_t, std::int32_t) const { return {}; }
};

// Writes into each note whose output is on, on the writer's units, what
// UTL_02_ECRIRE_TABLEAU writes of the table of these cells and anchors
// (without caption, style 0, no repeated column), reading them row by row:
// both notes receive the table in blocks of whole rows.
void write_table_rows(const SourceTableau& source);

}  // namespace kvo
