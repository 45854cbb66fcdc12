// The term reader's state: the current term, the term types, the operator
// codes, the reader and lexer settings, the run state, the table of the data
// language's variables, the term queue store and the lexer's line.
//
// All of it lives in one context object (one reader per run), reached through
// reader(); reset_reader() gives a fresh reader, as at load (tests).
//
// The folder input is the data reader: the table-driven lexer (lexer.h), the
// term store, the variables, expressions and list generators of the data
// language (language.h, expression.h), and the typed reads with their error
// echo (typed_reads.h, echo.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "core/channel.h"

namespace kvo {

// Widths of the reader's texts.
inline constexpr int AND_LG_CHAINE = 201;   // text of a term
inline constexpr int AND_LG_MESSAGE = 80;   // messages and error-term texts

// Term types (AND_VAR_TYPE).
inline constexpr int TYPE_ENTIER = 1;
inline constexpr int TYPE_REEL = 2;
inline constexpr int TYPE_REEL_D = 3;
inline constexpr int TYPE_NOM = 4;
inline constexpr int TYPE_CHAINE = 5;
inline constexpr int TYPE_FIN_PHRASE = 6;
inline constexpr int TYPE_FIN_DONNEES = 7;
inline constexpr int TYPE_OPERATEUR = 8;
inline constexpr int TYPE_ERREUR_LEXICALE = 9;
inline constexpr int TYPE_ERREUR_LANGAGE = 10;
inline constexpr int TYPE_ERREUR_LECTURE = 11;
inline constexpr int TYPE_DEPASSEMENT = 12;
inline constexpr int TYPE_REPETITION = 13;
inline constexpr int TYPE_SERIE = 14;
inline constexpr int TYPE_FIN_FILE = 15;

// Classes of the term types (AND_CLASSE_TERME).
inline constexpr int CLASSE_VALEUR = 1;
inline constexpr int CLASSE_FIN = 2;
inline constexpr int CLASSE_OPERATEUR = 3;
inline constexpr int CLASSE_ERREUR = 4;
inline constexpr int CLASSE_FIN_FILE = 5;

// Operand kinds (AND_TYPE_OPERANDE).
inline constexpr int OPERANDE_NOMBRE = 16;
inline constexpr int OPERANDE_NOM = 4;
inline constexpr int OPERANDE_CHAINE = 5;
inline constexpr int OPERANDE_AUCUN = 17;

// Operator codes: the rank in AND_OPERATEURS, then the internal codes.
inline constexpr int OP_PLUS = 1;
inline constexpr int OP_MOINS = 2;
inline constexpr int OP_FOIS = 3;
inline constexpr int OP_PAR_OUVRANTE = 4;
inline constexpr int OP_PAR_FERMANTE = 5;
inline constexpr int OP_PUISSANCE = 6;
inline constexpr int OP_DIVISE = 7;
inline constexpr int OP_VIRGULE = 8;
inline constexpr int OP_POINT = 9;
inline constexpr int OP_DEUX_POINTS = 10;
inline constexpr int OP_INFERIEUR = 11;
inline constexpr int OP_SUPERIEUR = 12;
inline constexpr int OP_EGAL = 13;
inline constexpr int OP_A = 14;
inline constexpr int OP_REP = 15;
inline constexpr int OP_INC = 16;
inline constexpr int OP_DIV = 17;
inline constexpr int OP_REP_INC = 18;
inline constexpr int OP_NOM = 19;
inline constexpr int OP_FONCTION = 20;
inline constexpr int OP_DEBUT = 21;
inline constexpr int OP_AUTRE = 22;

// Structure classes of the term queue store.
inline constexpr int CLASSE_SOURCE = 0;
inline constexpr int CLASSE_LISTE = 1;
inline constexpr int CLASSE_PREFILE = 2;
inline constexpr int CLASSE_FILE = 3;

// Numbers of the three lists.
inline constexpr int LISTE_SORTIE = 1;
inline constexpr int LISTE_VARIABLE = 2;
inline constexpr int LISTE_OPERANDE = 3;

inline constexpr int NB_MAXI_VARIABLES_GLOBALES = 2000;
inline constexpr int AND_NB_ENTREES_VARIABLES = 2009;
// Entry of the first global variable in the table of variables.
inline constexpr std::size_t AND_PREMIERE_VARIABLE_GLOBALE = 10;

// Read modes (AND_MODE_LECTURE).
inline constexpr int MODE_TERME = 1;
inline constexpr int MODE_ENTIER = 2;
inline constexpr int MODE_REEL = 3;
inline constexpr int MODE_REEL_D = 4;
inline constexpr int MODE_NOM = 5;
inline constexpr int MODE_CHAINE = 6;
inline constexpr int MODE_DELIMITEUR = 7;

// The 17 operator words, 3 characters each; the operator code is the rank.
inline constexpr std::array<std::string_view, 17> AND_OPERATEURS = {
    "+  ", "-  ", "*  ", "(  ", ")  ", "** ", "/  ", ",  ", ".  ",
    ":  ", "<  ", ">  ", "=  ", "A  ", "REP", "INC", "DIV"};

// Capacities of the term queue store.
inline constexpr int AND_NB_SLOTS = 166109;
inline constexpr int AND_NB_CARACTERES = 664436;

// Control record of one structure.
struct ControleFile {
  int tete = 0;          // slot just before the first term
  int queue = 0;         // slot of the last term
  int capacite = 0;      // capacity in terms
  int nombre = 0;        // terms held
  int curseur = 0;       // consult cursor, -1 when not positioned
  int capacite_car = 0;  // capacity in characters
  int car_utilises = 0;  // characters used in the text area
  int relecture = 0;     // 1 normal, 2 re-read pending
};

// An integer stack: its capacity (at most 100), its count and the values
// from the bottom.
struct Pile {
  int capacite = 0;
  int nombre = 0;
  std::array<int, 100> valeurs{};
};

// Settings of the reader and of the lexer.
struct AndSettings {
  int LEX_UNITE_DONNEES = 0;
  int LEX_LONGUEUR_LIGNE = 200;
  int LEX_UNITE_ECHO_LIGNES = 0;
  int LEX_UNITE_ECHO_LIGNES_2 = 0;
  bool LEX_ECHO_LIGNES = false;
  bool LEX_OPTION_LECTURE = false;
  int AND_UNITE_ECHO_ANALYSE = 0;
  int AND_UNITE_ECHO_ANALYSE_2 = 0;
  int AND_NIVEAU_ECHO = 3;
  bool AND_ECHO_ANALYSE = true;
  int AND_LARGEUR_ECHO = 0;
  int AND_UNITE_MESSAGES = 6;
  bool AND_FIN_PHRASE = true;
  bool AND_ANALYSE_FIN_PHRASE = false;
  bool AND_ENLEVER_QUOTES = false;
};

// State of the lexer.
struct LexerState {
  std::array<char, AND_LG_CHAINE> ENTCAR{};
  int LEX_LONGUEUR_ENTCAR = 0;
  int LEX_POSITION_ENTCAR = 0;
  std::array<char, AND_LG_CHAINE> TAMPON{};
  int LEX_NB_TAMPON = 0;
  int LEX_ETAT = 1;
  int LEX_ETAT_INITIAL = 1;
  bool LEX_ERREUR = false;
  int LEX_CODE_ERREUR = 0;
  std::array<char, AND_LG_CHAINE> LEX_ZONE_STOCKAGE_ECHO_DONNEES_LUES{};
  int LEX_LONGUEUR_ECHO = 0;
  // The data the lines are read from (a file or an in-memory text).
  std::unique_ptr<std::istream> donnees;
  // Number of the last line read from them (0 before the first).
  int numero_ligne = 0;
};

// A pool of fixed capacity whose values all start at zero. Its storage is one
// allocation of zeroed memory, which the system gives page by page as it is
// first used; the pool notes the pages it hands out, so that clearing it
// touches those pages only.
template <class T>
class ZeroPool {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ZeroPool() = default;
  explicit ZeroPool(std::size_t n)
      : data_(static_cast<T*>(std::calloc(n == 0 ? 1 : n, sizeof(T)))), size_(n), pages_(page(n) + 1, 0) {
    if (!data_) throw std::bad_alloc();
  }
  ZeroPool(ZeroPool&& o) noexcept
      : data_(std::move(o.data_)), size_(std::exchange(o.size_, 0)), pages_(std::move(o.pages_)) {}
  ZeroPool& operator=(ZeroPool&& o) noexcept {
    data_ = std::move(o.data_);
    size_ = std::exchange(o.size_, 0);
    pages_ = std::move(o.pages_);
    return *this;
  }
  std::size_t size() const { return size_; }
  // An element to read or write.
  T& operator[](std::size_t i) {
    pages_[page(i)] = 1;
    return data_.get()[i];
  }
  const T& operator[](std::size_t i) const { return data_.get()[i]; }
  // n elements from i (n >= 1), to read or write through a pointer.
  T* span(std::size_t i, std::size_t n) {
    for (std::size_t p = page(i); p <= page(i + n - 1); ++p) pages_[p] = 1;
    return data_.get() + i;
  }
  // Every value back to zero.
  void clear() {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (pages_[p] == 0) continue;
      const std::size_t from = p * PAGE;
      const std::size_t bytes = std::min(PAGE, size_ * sizeof(T) - from);
      std::memset(reinterpret_cast<unsigned char*>(data_.get()) + from, 0, bytes);
      pages_[p] = 0;
    }
  }
  friend bool operator==(const ZeroPool& a, const ZeroPool& b) {
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_.get(), b.data_.get(), a.size_ * sizeof(T)) == 0);
  }

 private:
  static constexpr std::size_t PAGE = 4096;
  static std::size_t page(std::size_t i) { return i * sizeof(T) / PAGE; }
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T, Free> data_;
  std::size_t size_ = 0;
  std::vector<unsigned char> pages_;  // 1 for a page handed out since the last clear
};

// A pool of characters, all blank at the start, kept in a zero pool: a
// character is held as its code exclusive-or the blank's, so that zero reads
// as a blank.
class BlankPool {
 public:
  BlankPool() = default;
  explicit BlankPool(std::size_t n) : pool_(n) {}
  std::size_t size() const { return pool_.size(); }
  char get(std::size_t i) const { return static_cast<char>(pool_[i] ^ ' '); }
  void set(std::size_t i, char c) { pool_[i] = static_cast<char>(c ^ ' '); }
  // Writes n characters from i.
  void write(std::size_t i, const char* text, std::size_t n) {
    if (n == 0) return;
    char* p = pool_.span(i, n);
    for (std::size_t k = 0; k < n; ++k) p[k] = static_cast<char>(text[k] ^ ' ');
  }
  // Reads n characters from i.
  void read(std::size_t i, char* text, std::size_t n) const {
    for (std::size_t k = 0; k < n; ++k) text[k] = get(i + k);
  }
  // Every character back to blank.
  void clear() { pool_.clear(); }
  friend bool operator==(const BlankPool& a, const BlankPool& b) { return a.pool_ == b.pool_; }

 private:
  ZeroPool<char> pool_;
};

// The term queue store: pools, layout tables and control records.
struct TermStore {
  ZeroPool<std::array<int, 3>> AND_FILES_TYPES;  // type, text offset, text length
  ZeroPool<std::int32_t> AND_FILES_ENTIERS;
  ZeroPool<double> AND_FILES_REELS;
  // Of a real written without D: its value as written, decoded in double
  // precision (NaN for a real computed in single precision).
  ZeroPool<double> AND_FILES_REELS_ECRITS;
  BlankPool AND_FILES_CHAINES;
  // Tables indexed [number - 1][class].
  int AND_LG_FILES[10][4] = {};
  int AND_LG_FILES_CHAINES[10][4] = {};
  int AND_DEBUTS_FILES[10][4] = {};
  int AND_DEBUTS_CHAINES[10][4] = {};
  std::string AND_NOMS_FILES[10][4];
  std::string AND_NOMS_CLASSES[4];
  ControleFile AND_CONTROLE_FILES[10][4];
  // Work arrays of the head dequeue.
  int PTEURS[3] = {};
  int PTFILS[3] = {};
};

// The whole reader.
struct ReaderState {
  ReaderState();
  // A fresh reader whose term pools and table of variable names reuse the
  // storage of the given ones (their content is set again as at load: the
  // pools are cleared where they were used).
  explicit ReaderState(TermStore pools, std::vector<std::string> noms = {});

  // Current term.
  int AND_VAR_TYPE = TYPE_FIN_FILE;
  std::int32_t AND_VAR_ENTIER = 0;
  float AND_VAR_REEL = 0.0f;
  double AND_VAR_REEL_D = 0.0;
  // A real written without D (type 2) is held in single precision: its value
  // as written, decoded in double precision, goes beside it, so that what
  // single precision changed can be told. NaN for a real computed in single
  // precision (an expression, a series), whose written value is not known.
  double AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
  std::array<char, AND_LG_CHAINE> AND_VAR_CHAINE{};
  int AND_VAR_LONGUEUR = 0;

  std::array<char, AND_LG_MESSAGE> AND_MESSAGE{};

  // Term type tables, indexed by type 1 to 15 (entry 0 unused).
  std::array<int, 16> AND_CLASSE_TERME{};
  std::array<int, 16> AND_TYPE_OPERANDE{};

  AndSettings s;

  // Run state.
  int AND_MODE_LECTURE = MODE_TERME;
  int AND_DERNIERE_ERREUR = 0;
  int AND_NIVEAU_LISTE = 1;
  int AND_NIVEAU_ERREUR = 1;
  int AND_POSITION_ERREUR = 0;
  int debut_phrase = 1;
  int longueur_phrase = 0;

  // Table of variables, indexed 1 to 2009 (entry 0 unused): entries 1 to 9
  // name the directed-list variables and start as 16 blanks; the entries of
  // the global variables, from 10, are added as they are named (a run that
  // names none does not pay for 2 000 of them), always compared without
  // their trailing blanks.
  std::vector<std::string> AND_NOMS_VARIABLES;
  std::vector<int> AND_POSITIONS_VARIABLES;
  int AND_NB_VARIABLES = 0;
  std::array<int, 10> AND_NB_AFFECTATIONS{};

  // Stacks of the data language.
  Pile pile_operateurs;
  Pile pile_nombres;
  Pile pile_niveaux;

  // Suspension of the analysis echo.
  int suspension_echo = 0;
  int unite_echo_analyse_sauvee = 0;
  int unite_echo_lignes_sauvee = 0;

  // Clothoid cache: arguments, coordinates and status of the last computation.
  double clotho_a = 0.0, clotho_r = 0.0, clotho_l = 0.0, clotho_x = 0.0, clotho_y = 0.0;
  bool clotho_erreur = false;

  TermStore store;
  LexerState lex;
};

// The run's one reader.
ReaderState& reader();
// Replaces the reader by a fresh one, as at load (tests, fuzzing); the large
// term pools keep their storage.
void reset_reader();

// Helpers on the current term and the message.
// The current term's text.
std::string_view texte_terme();
// Sets the current term's text (cut to 201 characters).
void fixer_texte_terme(std::string_view text);
// AND_MESSAGE := text blank-padded (or cut) to 80 characters.
void fixer_message(std::string_view text);
// AND_MESSAGE as a text of 80 characters.
std::string_view texte_message();

// A double narrowed to single precision; beyond the single-precision range it
// gives the infinity of its sign (never an undefined conversion).
float vers_reel(double valeur);

// Output channel of a unit number of the reader's settings: 6 is the console,
// other numbers the run's units; none (nullptr) for 0 or less.
Channel* canal_unite(int unite);

}  // namespace kvo
