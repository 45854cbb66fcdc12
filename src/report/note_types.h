// The note writer's two record types: the summary store of the note's titles
// and the result table that computing code hands to the note writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// A two-dimensional table indexed from 1 (row, column), stored by columns so
// that a column is added at the right in amortised constant time.
template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int rows, int cols, const T& fill = T{})
      : rows_(rows < 0 ? 0 : rows), cols_(cols < 0 ? 0 : cols),
        cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), fill) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  T& operator()(int r, int c) { return cells_[index(r, c)]; }
  const T& operator()(int r, int c) const { return cells_[index(r, c)]; }
  bool operator==(const Grid&) const = default;
  // Adds one column at the right, every cell of it set to fill.
  void add_column(const T& fill = T{}) {
    cells_.resize(cells_.size() + static_cast<std::size_t>(rows_), fill);
    ++cols_;
  }

 private:
  std::size_t index(int r, int c) const {
    return static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(rows_) +
           static_cast<std::size_t>(r - 1);
  }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> cells_;
};

// Booleans stored in integer tables.
inline constexpr std::int32_t VRAI_ENTIER = -1;
inline constexpr std::int32_t FAUX_ENTIER = 0;

// Width of the summary's labels and number texts.
inline constexpr std::size_t LARGEUR_LIBELLE_SOMMAIRE = 300;

// Texts added one after the other and read back in the same order, kept in
// a temporary file that the system removes when it is closed or when the
// process ends, whatever the way out: a note of hundreds of thousands of
// titles keeps none of their labels in memory. Without a temporary file (or
// once one cannot be written) the texts are kept in memory.
class TextesEnFichier {
 public:
  TextesEnFichier() = default;
  TextesEnFichier(TextesEnFichier&&) noexcept = default;
  TextesEnFichier& operator=(TextesEnFichier&&) noexcept = default;

  // Adds one text after the others.
  void ajouter(std::string_view texte);
  // The number of texts added since the last emptying.
  std::size_t nombre() const { return nombre_; }
  // Calls lire(i, texte) for each text in the order added, i from 0; texts
  // may be added afterwards. A file that cannot be read back stops the run.
  void parcourir(const std::function<void(std::size_t, std::string_view)>& lire) const;
  // Drops every text.
  void vider();

 private:
  struct Fermer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  void passer_en_memoire();
  // Records, each its length on 4 bytes then its bytes: the first fin_
  // bytes of the file, then those of the piece not yet written.
  std::unique_ptr<std::FILE, Fermer> fichier_;
  long fin_ = 0;
  std::string tampon_;
  // Every text is in memory, in order.
  bool sans_fichier_ = false;
  std::vector<std::string> en_memoire_;
  std::size_t nombre_ = 0;
};

// The summary (table of contents) of the note: one entry per registered
// title, numbered from 1 in writing order; an entry's number is its anchor.
struct StockSommaire {
  std::int32_t NB_TITRE_SOMMAIRE = 0;
  std::int32_t NB_NIVEAU_SOMMAIRE = 0;
  // Level by entry: the cell of the entry's level holds -1, the others 0.
  std::optional<Grid<std::int32_t>> TAB_HIERARCHIE_SOMMAIRE;
  // Labels of 300 characters, one per entry.
  std::optional<std::vector<std::string>> TAB_LIB_SOMMAIRE;
  // Reserved for numbers: only the reset fills it.
  std::optional<Grid<std::string>> TAB_NUMERO_SOMMAIRE;
  bool PREMIER_TITRE_SOMMAIRE = false;

  // The entries registered one by one after those the two tables hold, in
  // compact form (they go whenever the tables are replaced): the level of
  // each, and its label, cut to 300 characters and without trailing blanks,
  // in a temporary file. Read through the functions below, as if the tables
  // held them.
  std::vector<std::int32_t> niveaux_ajoutes;
  TextesEnFichier libelles_ajoutes;

  // Numbering of the entries, derived from their levels and kept up to date
  // as titles are appended (emptied whenever the tables are replaced): the
  // entry's ordinal among the entries of its level since the last entry of
  // the level above, the entry it hangs under (0 for none), and the last
  // entry of each level (index 0 stays 0).
  std::vector<std::int32_t> entry_ordinals;
  std::vector<std::int32_t> entry_parents;
  std::vector<std::int32_t> last_of_level;
};

// Items of a write, each stored when present, in the order flag and counts,
// then (when both counts are given) the tables are dropped, then the tables
// given are stored whole.
struct SommaireItems {
  std::optional<std::int32_t> nb_titre{};
  std::optional<Grid<std::int32_t>> hierarchie{};
  std::optional<std::vector<std::string>> libelles{};
  std::optional<std::int32_t> nb_niveau{};
  std::optional<bool> premier_titre{};
  std::optional<Grid<std::string>> numeros{};
};

// Resets the store to its placeholder: one entry without level, one level,
// a blank label, and the first-title flag on.
void UTL_01_INI_SOMMAIRE(StockSommaire& store);

// Writes the items given (labels cut or padded to 300 characters).
void UTL_01_SET_SOMMAIRE(StockSommaire& store, const SommaireItems& items);

// Reads the items asked for. A table out-argument is filled over its own
// shape, which must not exceed the store's; reading a table the store does
// not hold is a programming error that stops the run.
void UTL_01_GET_SOMMAIRE(const StockSommaire& store, std::int32_t* nb_titre = nullptr,
                         Grid<std::int32_t>* hierarchie = nullptr, std::vector<std::string>* libelles = nullptr,
                         std::int32_t* nb_niveau = nullptr, bool* premier_titre = nullptr,
                         Grid<std::string>* numeros = nullptr);

// Appends one title to a store that holds at least one title, in amortised
// constant time: at its level, held between 1 and one level deeper than the
// deepest registered so far.
void append_summary_entry(StockSommaire& store, std::string_view titre, std::int32_t niveau);

// The level of entry i (1-based), the row of its true cell; 0 for an entry
// without level or outside the store.
std::int32_t summary_entry_level(const StockSommaire& store, std::int32_t entry);

// The checks of a read of the first n entries at niv levels, without the
// copies: the level table and the labels must describe them (else the
// programming error of the read).
void summary_check_read(const StockSommaire& store, std::int32_t n, std::int32_t niv);

// Calls lire(i, libelle) for the entries 1 to n in order, each label cut or
// padded to 300 characters; n must not exceed the entries whose labels the
// store holds.
void summary_labels(const StockSommaire& store, std::int32_t n,
                    const std::function<void(std::int32_t, const std::string&)>& lire);

// The number of an entry: its ordinal at each level from 1 to its own (0 for
// a level above it that has no entry before it); empty for an entry without
// level.
std::vector<std::int32_t> summary_entry_number(StockSommaire& store, std::int32_t entry);

// Widths of the result table's texts.
inline constexpr std::size_t LARGEUR_CELLULE = 80;
inline constexpr std::size_t LARGEUR_TITRE_TABLEAU = 300;

// A result table: cells of at most 80 characters by row and column (read
// back padded to 80), a caption of 300 characters, a presentation style 0 to 6 and the two dimensions.
struct UTL_01_TYPE_TABLEAU {
  std::optional<Grid<std::string>> TABLEAU;
  std::string TITRE_TABLEAU = std::string(LARGEUR_TITRE_TABLEAU, ' ');
  std::int32_t STYLE_TABLEAU = 0;
  std::array<std::int32_t, 2> DIM_TABLEAU = {0, 0};  // rows, columns
};

// Sets the items given, in the order dimensions, caption, style, cells; the
// cells (cut or padded to 80 characters) replace the dimensions by their
// own shape.
void UTL_01_SET_TABLEAU(UTL_01_TYPE_TABLEAU& table, const Grid<std::string>* cells = nullptr,
                        std::optional<std::string_view> titre = std::nullopt,
                        std::optional<std::int32_t> style = std::nullopt,
                        std::optional<std::array<std::int32_t, 2>> dimensions = std::nullopt);

// Copies out the items asked for. The receiving cells' own shape decides what
// is copied, each cell cut or padded to largeur_cellule characters; the
// caption is cut or padded to largeur_titre. Cells larger than the table's,
// or a table whose dimensions no longer describe its cells, stop the run as
// a programming error.
void UTL_01_GET_TABLEAU(const UTL_01_TYPE_TABLEAU& table, Grid<std::string>* cells = nullptr,
                        std::string* titre = nullptr, std::int32_t* style = nullptr,
                        std::array<std::int32_t, 2>* dimensions = nullptr,
                        std::size_t largeur_cellule = LARGEUR_CELLULE,
                        std::size_t largeur_titre = LARGEUR_TITRE_TABLEAU);

// The table's cells as it keeps them, each cut to 80 characters without its
// trailing blanks, for the writers that read them in place; the checks are
// those of a read of the cells into the given shape (the whole table when
// none is given).
const Grid<std::string>& UTL_01_CELLULES_TABLEAU(const UTL_01_TYPE_TABLEAU& table,
                                                 const Grid<std::string>* cells = nullptr);

// Releases the cells; caption, style and dimensions stay.
void UTL_01_VIDER_TABLEAU(UTL_01_TYPE_TABLEAU& table);

// Makes the target an independent copy of the source.
void UTL_01_RECOPIER_TABLEAU(const UTL_01_TYPE_TABLEAU& source, UTL_01_TYPE_TABLEAU& target);

}  // namespace kvo
