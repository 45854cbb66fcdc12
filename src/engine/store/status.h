// Engine status codes, the engine error stack and the engine's numeric
// parameters.
//
// Every engine routine ends with a status of two integers (code, detail).
// A failing routine records its name and code on the error stack through
// ERR_TRAITER, which either hands the status back to the caller or, in
// print-and-stop mode, prints the failure and stops the run unless the caller
// expects that code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvo {

// The status that ends every engine routine: code 0 is success; the detail is
// the offending number or size where a code says so, otherwise 0.
struct SC2_STATUT {
  std::int32_t code = 0;
  std::int32_t detail = 0;
};

// The value of an engine integer that is not set, and its meaningful offsets.
inline constexpr std::int32_t ENGINE_INDEFINI = -33554432;             // FE000000
inline constexpr std::int32_t ENGINE_SANS_MERE = ENGINE_INDEFINI + 2;  // a zone without mother
inline constexpr std::int32_t ENGINE_MATERIAU_ABSENT = ENGINE_INDEFINI + 4;  // failed material query
inline constexpr std::int32_t ENGINE_ETAT_TRAVAIL = ENGINE_INDEFINI + 8;     // design's working state
inline constexpr std::int32_t ENGINE_ETAT_LIM_MECA = ENGINE_INDEFINI + 16;   // mechanical pseudo limit state
// The engine real that stands for a bound or optional value not given (2^25).
inline constexpr double ENGINE_NON_DONNE = 33554432.0;

// Status codes (the names are those that SC2_ERR_NOM_ERREUR gives).
inline constexpr std::int32_t ERR_INTERNE = 40000;
inline constexpr std::int32_t ERR_ALLOC = 40010;
inline constexpr std::int32_t ERR_DIM_SIMPLEXE = 40020;  // has no name of its own
inline constexpr std::int32_t ERR_FICHIER_TRACE = 40030;
inline constexpr std::int32_t ERR_DIM_TAB = 42000;
inline constexpr std::int32_t ERR_DIM_DEFORM = 42010;
inline constexpr std::int32_t ERR_DIM_EFFORT = 42020;
inline constexpr std::int32_t ERR_NBRE_INT_LOI = 43000;
inline constexpr std::int32_t ERR_DEGRE_LOI = 43010;
inline constexpr std::int32_t ERR_DEF_LOI = 43020;
inline constexpr std::int32_t ERR_TYPE_TROU = 43030;
inline constexpr std::int32_t ERR_BORNES_LOI = 43040;
inline constexpr std::int32_t ERR_LOI_EXISTE = 43050;
inline constexpr std::int32_t ERR_NON_LOI = 43060;
inline constexpr std::int32_t ERR_POINT_EXISTE = 44000;
inline constexpr std::int32_t ERR_NON_POINT = 44010;
inline constexpr std::int32_t ERR_TYPE_ZONE = 45000;
inline constexpr std::int32_t ERR_DIM_LISTE_PTS = 45010;
inline constexpr std::int32_t ERR_NUM_MERE = 45020;
inline constexpr std::int32_t ERR_MATIERE = 45030;
inline constexpr std::int32_t ERR_ENCOMBREMENT = 45040;
inline constexpr std::int32_t ERR_REMPLISSAGE = 45050;
inline constexpr std::int32_t ERR_TYPE_DEFORM = 45060;
inline constexpr std::int32_t ERR_ZONE_EXISTE = 45070;
inline constexpr std::int32_t ERR_NON_ZONE = 45080;
inline constexpr std::int32_t ERR_FLUAGE = 45090;
inline constexpr std::int32_t ERR_ETAT_EXISTE = 46000;
inline constexpr std::int32_t ERR_NON_ETAT = 46010;
inline constexpr std::int32_t ERR_NON_MERE = 47000;
inline constexpr std::int32_t ERR_MERE_INACTIVE = 47010;
inline constexpr std::int32_t ERR_HERITAGE = 47020;
inline constexpr std::int32_t ERR_SECT_EXISTE = 47030;
inline constexpr std::int32_t ERR_NON_SECTION = 47040;
inline constexpr std::int32_t ERR_DIM_LISTE_ZONES = 47050;
inline constexpr std::int32_t ERR_NON_EPSILON = 48000;
inline constexpr std::int32_t ERR_EPSILON_MIN = 48010;
inline constexpr std::int32_t ERR_EPSILON_MAX = 48020;
inline constexpr std::int32_t ERR_TYPE_MERE = 49000;
inline constexpr std::int32_t ERR_EPSILON_LIM = 49010;
inline constexpr std::int32_t ERR_EQUILIBRE = 49020;
inline constexpr std::int32_t ERR_EQUILIBRE_FLUAGE = 49030;
inline constexpr std::int32_t ERR_NBRE_PTS_DGI = 50000;
inline constexpr std::int32_t ERR_MAT_PLAN = 50010;
inline constexpr std::int32_t ERR_NON_POINT_INT = 50020;
inline constexpr std::int32_t ERR_NON_POINT_EXT = 50030;
inline constexpr std::int32_t ERR_SURFACE_ZONE = 53000;
inline constexpr std::int32_t ERR_DIM_ACIERS = 53010;
// A design whose areas balance every loading but that was not shown to be
// the least: its areas are listed, as not optimal.
inline constexpr std::int32_t ERR_ECHEC_OPTIM = 53020;
// A design programme beyond the size bound of the design data: a limit of
// the data, not a failure of memory.
inline constexpr std::int32_t ERR_TAILLE_DIM = 53030;
// A design whose section finds no equilibrium, or whose programme holds
// values that are not numbers, under the request's efforts: data beyond
// what the design can compute, not a failure of the optimiser.
inline constexpr std::int32_t ERR_DIM_NON_CALCULABLE = 53040;
// A design whose two methods both failed with nothing after them: no areas
// were shown to balance every loading, a failed design whose areas are
// never listed as designed.
inline constexpr std::int32_t ERR_ECHEC_METHODES = 53050;
inline constexpr std::int32_t ERR_E_SX_NUL = 54000;
inline constexpr std::int32_t ERR_K_MIN = 54010;
inline constexpr std::int32_t ERR_PTS_CABLE = 54020;
inline constexpr std::int32_t ERR_NON_LOI_CABLE = 54030;
inline constexpr std::int32_t ERR_MODULE_CABLE = 54040;
inline constexpr std::int32_t ERR_NON_CABLE = 54050;
inline constexpr std::int32_t ERR_CABLE_INACTIF = 54060;
inline constexpr std::int32_t ERR_MODULE = 55000;
inline constexpr std::int32_t ERR_TYPE_LOI = 55010;
inline constexpr std::int32_t ERR_LIMITES_LOI = 55020;
inline constexpr std::int32_t ERR_CONTRAINTE = 55030;
inline constexpr std::int32_t ERR_NON_AFF_BORNES = 56000;
inline constexpr std::int32_t ERR_CALC_APPROX = 56010;
inline constexpr std::int32_t ERR_LOI_APPROX = 56020;
inline constexpr std::int32_t ERR_INT_MAX_APPROX = 56030;

// Size of the error stack: entries 1 to 50 (index 0 is never written).
inline constexpr int ERR_NBRE_MAX_MESSAGES = 50;
// Width of a routine name kept on the stack.
inline constexpr std::size_t ERR_LONGUEUR_NOM = 31;
// Width of the code name on the second stop line.
inline constexpr std::size_t ERR_LONGUEUR_NOM_CODE = 50;

// Empties the error stack (its texts and codes stay in their slots).
void SC2_ERR_EFFACER();

// Switches the engine to print-and-stop mode for the rest of the run.
void SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();

// The number of entries on the error stack.
int SC2_ERR_NBRE_MESSAGES();

// Records a failure under the routine's name and decides whether the run goes
// on; the status itself is never changed: the caller receives the code it
// passed (40010 and 40020 included), the stack holds the same. In
// print-and-stop mode a status that the caller does not expect prints two
// console lines and stops the run without a stop code, except a refused
// allocation (40010), which after the same two lines raises std::bad_alloc:
// the run ends as memory exhausted. A status of code 0 is left alone.
void ERR_TRAITER(std::string_view routine, SC2_STATUT& statut);

// Reads stack slot `index` (1 to 50): the routine name (trailing blanks
// removed), the code's name and the code. Outside 1 to 50: blank texts, code 0.
// The slot is read whatever the number of entries.
void SC2_ERR_CONSULTER(int index, std::string& nom, std::string& nom_code, std::int32_t* code = nullptr);

// The name of a status code; "ERR_NON_CONNUE" for a code without a name.
std::string_view SC2_ERR_NOM_ERREUR(std::int32_t code);

// Puts the engine parameters back to their starting values, except
// PAR_FACTEUR_PERMANENT and PAR_NB_PERMANENT.
void PAR_RENITIALISER();

}  // namespace kvo
