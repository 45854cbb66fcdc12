/*
 * Stores the summary of the note, where entries have a level, a label and a derived number, and
 * the contents of its tables. Entries set in bulk live in the tables of StockSommaire; those added
 * by append_summary_entry follow them as a list of levels and as labels that TextesEnFichier moves
 * to a temporary file. Readers see both groups as one sequence counted from 1. Numbering grows
 * with each append, and setting new levels or a new title count clears it, to be rebuilt when next
 * needed. Bulk reads larger than what is stored stop the program.
 */
#include "report/note_types.h"

#include <algorithm>
#include <cstring>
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

// The output may be smaller than the stored grid in either direction; the callers then copy its
// upper-left part.
template <class T>
bool fits_in(const Grid<T>& out, const Grid<T>& stored) {
  return out.rows() <= stored.rows() && out.cols() <= stored.cols();
}

// Size of the pieces in which the labels are written to their file.
constexpr std::size_t kTamponTextes = 1 << 16;

// The temporary file of the labels cannot be read back: nothing sound can be
// written from it.
[[noreturn]] void erreur_relecture() {
  console().list({"ERREUR : relecture du fichier temporaire du sommaire impossible"});
  stop_without_code("temporary file of the summary unreadable");
}

// Appends one record, its length then its bytes.
void ecrire_enregistrement(std::string& tampon, std::string_view texte) {
  // The length is written as raw bytes in the machine's own order, which is enough because the
  // same process reads it back. "abc" takes 4 + 3 = 7 bytes.
  const auto n = static_cast<std::uint32_t>(texte.size());
  tampon.append(reinterpret_cast<const char*>(&n), sizeof n);
  tampon.append(texte);
}

// Calls lire on each record of the bytes, from 0.
void lire_enregistrements(std::string_view octets, std::size_t& i,
                          const std::function<void(std::size_t, std::string_view)>& lire) {
  // Only the byte position restarts here: i belongs to the caller and runs on from the records
  // already read elsewhere.
  std::size_t p = 0;
  while (p < octets.size()) {
    std::uint32_t n = 0;
    // p never exceeds the size, so this subtraction cannot wrap, whereas adding a corrupt length
    // to p could; a cut record is caught before its bytes are touched.
    if (octets.size() - p < sizeof n) erreur_relecture();
    // Copied rather than read in place, since after a text of arbitrary length the next one may
    // start at any alignment.
    std::memcpy(&n, octets.data() + p, sizeof n);
    p += sizeof n;
    if (octets.size() - p < n) erreur_relecture();
    lire(i++, octets.substr(p, n));
    p += n;
  }
}

// Calls lire on each record of the first fin bytes of the file.
void lire_fichier(std::FILE* f, long fin, std::size_t& i,
                  const std::function<void(std::size_t, std::string_view)>& lire) {
  if (fin == 0) return;
  if (std::fseek(f, 0, SEEK_SET) != 0) erreur_relecture();
  std::string texte;
  long lus = 0;
  // The bound is fin and not the end of the file, because a failed write may have left an
  // incomplete piece beyond it.
  while (lus < fin) {
    std::uint32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1) erreur_relecture();
    texte.resize(n);
    if (n > 0 && std::fread(texte.data(), 1, n, f) != n) erreur_relecture();
    lus += static_cast<long>(sizeof n + n);
    // The view points into texte, which the next record overwrites, so lire must copy whatever it
    // wants to keep.
    lire(i++, texte);
  }
}

}  // namespace

// Records gather in tampon_ and go to the file in pieces of at least kTamponTextes bytes. The file
// is opened at the first text; if that fails, this text and the following ones are kept in
// en_memoire_ instead.
void TextesEnFichier::ajouter(std::string_view texte) {
  if (!sans_fichier_ && !fichier_) {
    fichier_.reset(std::tmpfile());
    sans_fichier_ = fichier_ == nullptr;
  }
  // The text is counted once it is kept whole: memory that runs out while
  // it is kept leaves the texts as they were.
  if (sans_fichier_) {
    en_memoire_.emplace_back(texte);
    ++nombre_;
    return;
  }
  const std::size_t taille = tampon_.size() + sizeof(std::uint32_t) + texte.size();
  // Reserving first means the two appends of the record cannot reallocate, so a failed allocation
  // never leaves a length without its text. Doubling keeps the cost of many small texts low.
  if (taille > tampon_.capacity()) tampon_.reserve(std::max(taille, 2 * tampon_.capacity()));
  ecrire_enregistrement(tampon_, texte);
  ++nombre_;
  if (tampon_.size() < kTamponTextes) return;
  // The piece goes to the end of the file, which holds only complete
  // records; when it cannot, every text goes back to memory.
  std::FILE* f = fichier_.get();
  // The seek is needed because parcourir moves the file position, and a stream must be
  // repositioned between reading and writing. Flushing brings a full disk to light while tampon_
  // still holds the records; fin_ advances only after all three steps succeed.
  if (std::fseek(f, fin_, SEEK_SET) == 0 && std::fwrite(tampon_.data(), 1, tampon_.size(), f) == tampon_.size() &&
      std::fflush(f) == 0) {
    fin_ += static_cast<long>(tampon_.size());
    tampon_.clear();
    return;
  }
  passer_en_memoire();
}

// Rebuilds the whole list in a local vector, file first and then buffer, before any member
// changes. The text just added is already in tampon_ and in nombre_, so it is carried over too.
void TextesEnFichier::passer_en_memoire() {
  std::vector<std::string> textes;
  textes.reserve(nombre_);
  std::size_t i = 0;
  const auto garder = [&](std::size_t, std::string_view t) { textes.emplace_back(t); };
  lire_fichier(fichier_.get(), fin_, i, garder);
  lire_enregistrements(tampon_, i, garder);
  fichier_.reset();
  fin_ = 0;
  tampon_ = std::string();
  sans_fichier_ = true;
  en_memoire_ = std::move(textes);
}

// Gives the texts in the order they were added. The file and the buffer are empty once the texts
// are in memory, so the three sources never overlap, and the shared i keeps the index continuous.
void TextesEnFichier::parcourir(const std::function<void(std::size_t, std::string_view)>& lire) const {
  std::size_t i = 0;
  if (fichier_) lire_fichier(fichier_.get(), fin_, i, lire);
  lire_enregistrements(tampon_, i, lire);
  for (const std::string& t : en_memoire_) lire(i++, t);
}

// Assigning a new object also resets the choice between file and memory, along with the count and
// the end position.
void TextesEnFichier::vider() { *this = TextesEnFichier{}; }

namespace {

// Columns the tables hold; the appended entries come after them.
std::int32_t entrees_des_tables(const StockSommaire& store) {
  return store.TAB_HIERARCHIE_SOMMAIRE ? store.TAB_HIERARCHIE_SOMMAIRE->cols() : 0;
}

std::int32_t nombre_ajoutees(const StockSommaire& store) {
  return static_cast<std::int32_t>(store.niveaux_ajoutes.size());
}

// The level table's shape as the readers see it, the appended entries
// included.
std::int32_t lignes_hierarchie(const StockSommaire& store) {
  const std::int32_t lignes = store.TAB_HIERARCHIE_SOMMAIRE ? store.TAB_HIERARCHIE_SOMMAIRE->rows() : 0;
  // An appended entry may be deeper than the table has rows: with 2 rows and an entry appended at
  // level 3, readers see 3 rows.
  return store.niveaux_ajoutes.empty() ? lignes : std::max(lignes, store.NB_NIVEAU_SOMMAIRE);
}

// The appended entries go with the tables they follow.
void oublier_ajoutees(StockSommaire& store) {
  store.niveaux_ajoutes = std::vector<std::int32_t>();
  store.libelles_ajoutes.vider();
}

// Adds the numbering of the next entry, of that level.
void numeroter_entree(StockSommaire& store, std::int32_t niveau) {
  // Entries are counted from 1, so that 0 can mean "none" in last_of_level and entry_parents.
  const auto i = static_cast<std::int32_t>(store.entry_ordinals.size()) + 1;
  std::int32_t ordinal = 0;
  std::int32_t parent = 0;
  if (niveau >= 1) {
    if (store.last_of_level.size() <= static_cast<std::size_t>(niveau))
      store.last_of_level.resize(static_cast<std::size_t>(niveau) + 1, 0);
    const std::int32_t precedent = store.last_of_level[static_cast<std::size_t>(niveau)];
    parent = store.last_of_level[static_cast<std::size_t>(niveau - 1)];
    // The previous entry of this level is a sibling only if it comes after the current parent. For
    // levels 1, 2, 2, 1, 2 the ordinals are 1, 1, 2, 2, 1: the fifth entry finds precedent 3
    // before parent 4 and restarts at 1.
    ordinal =
        precedent > parent ? store.entry_ordinals[static_cast<std::size_t>(precedent - 1)] + 1 : 1;
    store.last_of_level[static_cast<std::size_t>(niveau)] = i;
  }
  store.entry_ordinals.push_back(ordinal);
  store.entry_parents.push_back(parent);
}

// Room for one more element, grown as push_back grows it.
template <class T>
void place_pour_un(std::vector<T>& v) {
  // Lets the caller do every allocation up front, so that the push_back that follows cannot fail.
  if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(2 * v.capacity(), 16));
}

// Numbers every entry again when the tables were replaced since.
void numerotation_a_jour(StockSommaire& store) {
  // The count of ordinals serves as the validity mark: UTL_01_SET_SOMMAIRE empties them, and an
  // append keeps them equal to NB_TITRE_SOMMAIRE, which avoids renumbering everything for each
  // title.
  if (store.entry_ordinals.size() == static_cast<std::size_t>(store.NB_TITRE_SOMMAIRE)) return;
  store.entry_ordinals.clear();
  store.entry_parents.clear();
  store.last_of_level.assign(1, 0);
  if (!store.TAB_HIERARCHIE_SOMMAIRE ||
      entrees_des_tables(store) + nombre_ajoutees(store) < store.NB_TITRE_SOMMAIRE)
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
  for (std::int32_t i = 1; i <= store.NB_TITRE_SOMMAIRE; ++i)
    numeroter_entree(store, summary_entry_level(store, i));
}

}  // namespace

// Returns 0 for an entry out of range or without a level. With 3 columns in the table, entry 5 is
// the second appended one, at index 1.
std::int32_t summary_entry_level(const StockSommaire& store, std::int32_t entry) {
  const std::int32_t tete = entrees_des_tables(store);
  if (entry < 1) return 0;
  if (entry > tete) {
    const auto k = static_cast<std::size_t>(entry - tete - 1);
    return k < store.niveaux_ajoutes.size() ? store.niveaux_ajoutes[k] : 0;
  }
  const Grid<std::int32_t>& h = *store.TAB_HIERARCHIE_SOMMAIRE;
  // The level is the first row whose lowest bit is set; the other bits are ignored.
  for (std::int32_t r = 1; r <= h.rows(); ++r)
    if (h(r, entry) & 1) return r;
  return 0;
}

// To be called before reading n entries over niv levels: it stops the program unless levels and
// labels, appended ones included, cover them.
void summary_check_read(const StockSommaire& store, std::int32_t n, std::int32_t niv) {
  if (!store.TAB_HIERARCHIE_SOMMAIRE || niv > lignes_hierarchie(store) ||
      n > entrees_des_tables(store) + nombre_ajoutees(store))
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
  if (!store.TAB_LIB_SOMMAIRE ||
      n > static_cast<std::int32_t>(store.TAB_LIB_SOMMAIRE->size() + store.libelles_ajoutes.nombre()))
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des libelles absente ou trop petite");
}

// Passes labels 1 to n to lire in order, padded to the fixed width, without building the full list
// in memory.
void summary_labels(const StockSommaire& store, std::int32_t n,
                    const std::function<void(std::int32_t, const std::string&)>& lire) {
  const auto tete = static_cast<std::int32_t>(store.TAB_LIB_SOMMAIRE ? store.TAB_LIB_SOMMAIRE->size() : 0);
  if (!store.TAB_LIB_SOMMAIRE ||
      n > tete + static_cast<std::int32_t>(store.libelles_ajoutes.nombre()))
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des libelles absente ou trop petite");
  for (std::int32_t i = 1; i <= std::min(n, tete); ++i) lire(i, (*store.TAB_LIB_SOMMAIRE)[static_cast<std::size_t>(i - 1)]);
  // Returning here spares reading the temporary file when the tables alone suffice.
  if (n <= tete) return;
  store.libelles_ajoutes.parcourir([&](std::size_t k, std::string_view libelle) {
    const std::int32_t i = tete + 1 + static_cast<std::int32_t>(k);
    // parcourir cannot be stopped early, so the labels after n are read and skipped.
    if (i <= n) lire(i, text::fixed(libelle, LARGEUR_LIBELLE_SOMMAIRE));
  });
}

void append_summary_entry(StockSommaire& store, std::string_view titre,
                          std::int32_t niveau) {
  const std::int32_t nb = store.NB_TITRE_SOMMAIRE;
  const std::int32_t niv = store.NB_NIVEAU_SOMMAIRE;
  const std::int32_t tete = entrees_des_tables(store);
  // Without appended entries the rows must match the level count exactly; afterwards the count may
  // have grown past them, since appending never enlarges the table.
  const bool lignes_justes = store.TAB_HIERARCHIE_SOMMAIRE &&
                             (store.niveaux_ajoutes.empty() ? store.TAB_HIERARCHIE_SOMMAIRE->rows() == niv
                                                            : store.TAB_HIERARCHIE_SOMMAIRE->rows() <= niv);
  if (!lignes_justes || tete + nombre_ajoutees(store) != nb)
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
  if (!store.TAB_LIB_SOMMAIRE || store.TAB_LIB_SOMMAIRE->size() != static_cast<std::size_t>(tete) ||
      store.libelles_ajoutes.nombre() != store.niveaux_ajoutes.size())
    erreur_programmation("UTL_01_GET_SOMMAIRE : table des libelles absente ou trop petite");
  // Must run before the count changes, so that numeroter_entree below has only the new entry to
  // add.
  numerotation_a_jour(store);

  // The entry is kept in compact form: its level, and its label in the
  // temporary file. Room is made first, the label added next: memory that
  // runs out on the way leaves the store as it was.
  const std::int32_t n = std::clamp(niveau, 1, niv + 1);
  place_pour_un(store.niveaux_ajoutes);
  place_pour_un(store.entry_ordinals);
  place_pour_un(store.entry_parents);
  // The extra zeros mean "no entry yet" at those levels, so they do no harm if the label then
  // fails to be stored.
  if (store.last_of_level.size() <= static_cast<std::size_t>(n))
    store.last_of_level.resize(static_cast<std::size_t>(n) + 1, 0);
  // Cut by characters, not bytes, and stored without trailing blanks; summary_labels pads it again
  // on reading.
  store.libelles_ajoutes.ajouter(text::trim_right(titre.substr(0, text::byte_offset(titre, LARGEUR_LIBELLE_SOMMAIRE))));
  if (n > niv) store.NB_NIVEAU_SOMMAIRE = niv + 1;
  store.niveaux_ajoutes.push_back(n);
  // The stored number grid no longer covers all the entries, so it is dropped, and asking
  // UTL_01_GET_SOMMAIRE for it stops the program until a new one is set.
  store.TAB_NUMERO_SOMMAIRE.reset();
  store.NB_TITRE_SOMMAIRE = nb + 1;
  numeroter_entree(store, n);
}

// Gives one number per level, outermost first, or an empty vector for an entry out of range. The
// store is not const because the numbering may have to be rebuilt.
std::vector<std::int32_t> summary_entry_number(StockSommaire& store, std::int32_t entry) {
  numerotation_a_jour(store);
  if (entry < 1 || entry > store.NB_TITRE_SOMMAIRE) return {};
  const std::int32_t niveau = summary_entry_level(store, entry);
  std::vector<std::int32_t> numero(static_cast<std::size_t>(niveau), 0);
  std::int32_t e = entry;
  // Filled from the innermost level by following the parents. For levels 1, 2, 2, 1, 2, entry 5
  // gives 1, then its parent 4 gives 2, hence 2.1. A level without a parent ends the climb and
  // leaves zeros before it.
  for (std::int32_t k = niveau; k >= 1 && e >= 1; --k) {
    numero[static_cast<std::size_t>(k - 1)] = store.entry_ordinals[static_cast<std::size_t>(e - 1)];
    e = store.entry_parents[static_cast<std::size_t>(e - 1)];
  }
  return numero;
}

// Starts with a single entry with a blank label, so that the tables exist and agree with the
// counts, as append_summary_entry requires.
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

// Changes only the items given. The order matters: old tables are dropped before the new ones from
// the same call are stored.
void UTL_01_SET_SOMMAIRE(StockSommaire& store, const SommaireItems& items) {
  if (items.premier_titre) store.PREMIER_TITRE_SOMMAIRE = *items.premier_titre;
  if (items.nb_titre) store.NB_TITRE_SOMMAIRE = *items.nb_titre;
  if (items.nb_niveau) store.NB_NIVEAU_SOMMAIRE = *items.nb_niveau;
  // Both counts together announce a new summary, so nothing of the former one is kept.
  if (items.nb_titre && items.nb_niveau) {
    store.TAB_HIERARCHIE_SOMMAIRE.reset();
    store.TAB_LIB_SOMMAIRE.reset();
    store.TAB_NUMERO_SOMMAIRE.reset();
    oublier_ajoutees(store);
  }
  // Appended entries are placed after the last column of the tables, so replacing either table
  // would shift or orphan them.
  if (items.hierarchie || items.libelles) oublier_ajoutees(store);
  if (items.hierarchie) store.TAB_HIERARCHIE_SOMMAIRE = *items.hierarchie;
  if (items.libelles) {
    std::vector<std::string> labels;
    labels.reserve(items.libelles->size());
    for (const std::string& l : *items.libelles) labels.push_back(text::fixed(l, LARGEUR_LIBELLE_SOMMAIRE));
    store.TAB_LIB_SOMMAIRE = std::move(labels);
  }
  if (items.numeros) store.TAB_NUMERO_SOMMAIRE = *items.numeros;
  // Emptying the ordinals is what makes numerotation_a_jour start again from the new levels.
  if (items.hierarchie || items.nb_titre) {
    store.entry_ordinals.clear();
    store.entry_parents.clear();
    store.last_of_level.clear();
  }
}

// Null outputs are skipped. The caller sizes the grids and the label vector beforehand, and those
// sizes decide how much is copied.
void UTL_01_GET_SOMMAIRE(const StockSommaire& store, std::int32_t* nb_titre, Grid<std::int32_t>* hierarchie,
                         std::vector<std::string>* libelles, std::int32_t* nb_niveau, bool* premier_titre,
                         Grid<std::string>* numeros) {
  if (nb_titre) *nb_titre = store.NB_TITRE_SOMMAIRE;
  if (hierarchie) {
    if (!store.TAB_HIERARCHIE_SOMMAIRE || hierarchie->rows() > lignes_hierarchie(store) ||
        hierarchie->cols() > entrees_des_tables(store) + nombre_ajoutees(store))
      erreur_programmation("UTL_01_GET_SOMMAIRE : table des niveaux absente ou trop petite");
    const Grid<std::int32_t>& h = *store.TAB_HIERARCHIE_SOMMAIRE;
    for (int i = 1; i <= hierarchie->rows(); ++i)
      for (int j = 1; j <= hierarchie->cols(); ++j) {
        // Columns of appended entries are made up from their level. With a table of 2 rows and 3
        // columns and a fourth entry at level 3, row 3 reads false for columns 1 to 3 and true for
        // column 4.
        if (j <= h.cols()) {
          (*hierarchie)(i, j) = i <= h.rows() ? h(i, j) : FAUX_ENTIER;
        } else {
          (*hierarchie)(i, j) = summary_entry_level(store, j) == i ? VRAI_ENTIER : FAUX_ENTIER;
        }
      }
  }
  if (libelles) {
    summary_labels(store, static_cast<std::int32_t>(libelles->size()),
                   [&](std::int32_t i, const std::string& l) { (*libelles)[static_cast<std::size_t>(i - 1)] = l; });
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
    // Each cell is kept cut to 80 characters but without the blanks that
    // would pad it: a table of many rows holds no more than its texts.
    Grid<std::string> copy(cells->rows(), cells->cols());
    for (int r = 1; r <= cells->rows(); ++r)
      for (int c = 1; c <= cells->cols(); ++c)
        copy(r, c) = std::string(text::trim_right(text::cut((*cells)(r, c), LARGEUR_CELLULE)));
    table.TABLEAU = std::move(copy);
    // The real shape of the cells overrides any dimensions passed in the same call, which keeps
    // the two in agreement.
    table.DIM_TABLEAU = {cells->rows(), cells->cols()};
  }
}

// Gives direct access to the stored cells, without their padding. It stops the program if they are
// absent, differ in shape from DIM_TABLEAU, or are smaller than the grid passed, of which only the
// shape is read.
const Grid<std::string>& UTL_01_CELLULES_TABLEAU(const UTL_01_TYPE_TABLEAU& table, const Grid<std::string>* cells) {
  const bool described = table.TABLEAU && table.TABLEAU->rows() == table.DIM_TABLEAU[0] &&
                         table.TABLEAU->cols() == table.DIM_TABLEAU[1];
  if (!described || (cells != nullptr && !fits_in(*cells, *table.TABLEAU)))
    erreur_programmation("UTL_01_GET_TABLEAU : cellules absentes ou tableau demande trop grand");
  return *table.TABLEAU;
}

void UTL_01_GET_TABLEAU(const UTL_01_TYPE_TABLEAU& table, Grid<std::string>* cells, std::string* titre,
                        std::int32_t* style, std::array<std::int32_t, 2>* dimensions, std::size_t largeur_cellule,
                        std::size_t largeur_titre) {
  if (cells) {
    // Called for its checks alone; the loop then pads each cell to the width the caller wants.
    UTL_01_CELLULES_TABLEAU(table, cells);
    for (int r = 1; r <= cells->rows(); ++r)
      for (int c = 1; c <= cells->cols(); ++c) (*cells)(r, c) = text::fixed((*table.TABLEAU)(r, c), largeur_cellule);
  }
  if (titre) *titre = text::fixed(table.TITRE_TABLEAU, largeur_titre);
  if (style) *style = table.STYLE_TABLEAU;
  if (dimensions) *dimensions = table.DIM_TABLEAU;
}

// Frees the cells but leaves title, style and dimensions readable; asking for the cells afterwards
// stops the program.
void UTL_01_VIDER_TABLEAU(UTL_01_TYPE_TABLEAU& table) { table.TABLEAU.reset(); }

// The target is emptied before the source is read, so the two must be different objects. A source
// whose cells were dropped stops the program.
void UTL_01_RECOPIER_TABLEAU(const UTL_01_TYPE_TABLEAU& source, UTL_01_TYPE_TABLEAU& target) {
  target = UTL_01_TYPE_TABLEAU{};
  std::array<std::int32_t, 2> dims{};
  // The dimensions are fetched first because the grid must have its size before the cells can be
  // copied into it.
  UTL_01_GET_TABLEAU(source, nullptr, nullptr, nullptr, &dims);
  Grid<std::string> cells(dims[0], dims[1]);
  std::string titre;
  std::int32_t style = 0;
  UTL_01_GET_TABLEAU(source, &cells, &titre, &style);
  UTL_01_SET_TABLEAU(target, &cells, titre, style, dims);
}

}  // namespace kvo
