/*
 * Keeps the engine's record of failures and decides whether a failure ends the run. A failing
 * routine hands its status to ERR_TRAITER, which pushes the routine's name and code on a fixed
 * stack in the engine context. As the routines above it do the same, slot 1 holds the innermost
 * failure and later slots its callers, provided SC2_ERR_EFFACER ran at the start of the operation.
 * Outside print-and-stop mode control returns and the caller reads the stack; in that mode only
 * the pairs listed as expected return.
 */
#include "engine/store/status.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/stop.h"
#include "core/text.h"
#include "engine/store/context.h"

namespace kvo {

namespace {

// Names of the status codes, in code order.
constexpr auto NOMS_ERREURS = std::to_array<std::pair<std::int32_t, std::string_view>>({
    {ERR_INTERNE, "ERR_INTERNE"},
    {ERR_ALLOC, "ERR_ALLOC"},
    {ERR_FICHIER_TRACE, "ERR_FICHIER_TRACE"},
    {ERR_DIM_TAB, "ERR_DIM_TAB"},
    {ERR_DIM_DEFORM, "ERR_DIM_DEFORM"},
    {ERR_DIM_EFFORT, "ERR_DIM_EFFORT"},
    {ERR_NBRE_INT_LOI, "ERR_NBRE_INT_LOI"},
    {ERR_DEGRE_LOI, "ERR_DEGRE_LOI"},
    {ERR_DEF_LOI, "ERR_DEF_LOI"},
    {ERR_TYPE_TROU, "ERR_TYPE_TROU"},
    {ERR_BORNES_LOI, "ERR_BORNES_LOI"},
    {ERR_LOI_EXISTE, "ERR_LOI_EXISTE"},
    {ERR_NON_LOI, "ERR_NON_LOI"},
    {ERR_POINT_EXISTE, "ERR_POINT_EXISTE"},
    {ERR_NON_POINT, "ERR_NON_POINT"},
    {ERR_TYPE_ZONE, "ERR_TYPE_ZONE"},
    {ERR_DIM_LISTE_PTS, "ERR_DIM_LISTE_PTS"},
    {ERR_NUM_MERE, "ERR_NUM_MERE"},
    {ERR_MATIERE, "ERR_MATIERE"},
    {ERR_ENCOMBREMENT, "ERR_ENCOMBREMENT"},
    {ERR_REMPLISSAGE, "ERR_REMPLISSAGE"},
    {ERR_TYPE_DEFORM, "ERR_TYPE_DEFORM"},
    {ERR_ZONE_EXISTE, "ERR_ZONE_EXISTE"},
    {ERR_NON_ZONE, "ERR_NON_ZONE"},
    {ERR_FLUAGE, "ERR_FLUAGE"},
    {ERR_ETAT_EXISTE, "ERR_ETAT_EXISTE"},
    {ERR_NON_ETAT, "ERR_NON_ETAT"},
    {ERR_NON_MERE, "ERR_NON_MERE"},
    {ERR_MERE_INACTIVE, "ERR_MERE_INACTIVE"},
    {ERR_HERITAGE, "ERR_HERITAGE"},
    {ERR_SECT_EXISTE, "ERR_SECT_EXISTE"},
    {ERR_NON_SECTION, "ERR_NON_SECTION"},
    {ERR_DIM_LISTE_ZONES, "ERR_DIM_LISTE_ZONES"},
    {ERR_NON_EPSILON, "ERR_NON_EPSILON"},
    {ERR_EPSILON_MIN, "ERR_EPSILON_MIN"},
    {ERR_EPSILON_MAX, "ERR_EPSILON_MAX"},
    {ERR_TYPE_MERE, "ERR_TYPE_MERE"},
    {ERR_EPSILON_LIM, "ERR_EPSILON_LIM"},
    {ERR_EQUILIBRE, "ERR_EQUILIBRE"},
    {ERR_EQUILIBRE_FLUAGE, "ERR_EQUILIBRE_FLUAGE"},
    {ERR_NBRE_PTS_DGI, "ERR_NBRE_PTS_DGI"},
    {ERR_MAT_PLAN, "ERR_MAT_PLAN"},
    {ERR_NON_POINT_INT, "ERR_NON_POINT_INT"},
    {ERR_NON_POINT_EXT, "ERR_NON_POINT_EXT"},
    {ERR_SURFACE_ZONE, "ERR_SURFACE_ZONE"},
    {ERR_DIM_ACIERS, "ERR_DIM_ACIERS"},
    {ERR_ECHEC_OPTIM, "ERR_ECHEC_OPTIM"},
    {ERR_TAILLE_DIM, "ERR_TAILLE_DIM"},
    {ERR_DIM_NON_CALCULABLE, "ERR_DIM_NON_CALCULABLE"},
    {ERR_ECHEC_METHODES, "ERR_ECHEC_METHODES"},
    {ERR_E_SX_NUL, "ERR_E_SX_NUL"},
    {ERR_K_MIN, "ERR_K_MIN"},
    {ERR_PTS_CABLE, "ERR_PTS_CABLE"},
    {ERR_NON_LOI_CABLE, "ERR_NON_LOI_CABLE"},
    {ERR_MODULE_CABLE, "ERR_MODULE_CABLE"},
    {ERR_NON_CABLE, "ERR_NON_CABLE"},
    {ERR_CABLE_INACTIF, "ERR_CABLE_INACTIF"},
    {ERR_MODULE, "ERR_MODULE"},
    {ERR_TYPE_LOI, "ERR_TYPE_LOI"},
    {ERR_LIMITES_LOI, "ERR_LIMITES_LOI"},
    {ERR_CONTRAINTE, "ERR_CONTRAINTE"},
    {ERR_NON_AFF_BORNES, "ERR_NON_AFF_BORNES"},
    {ERR_CALC_APPROX, "ERR_CALC_APPROX"},
    {ERR_LOI_APPROX, "ERR_LOI_APPROX"},
    {ERR_INT_MAX_APPROX, "ERR_INT_MAX_APPROX"},
});

// Stands in for a code with no table entry, so a printed error line always has a name.
constexpr std::string_view NOM_INCONNU = "ERR_NON_CONNUE";

// The failures that callers expect in print-and-stop mode, in the order they
// are tried: a routine name and the codes let through under it.
struct PaireAttendue {
  // Written without trailing blanks, because LOC_EST_ATTENDU trims the name it is given and then
  // asks for an exact match.
  std::string_view routine;
  // Two separate codes, not the ends of a range: a code lying between them is not let through. An
  // entry for a single code repeats it.
  std::int32_t code_1;
  std::int32_t code_2;
};

// A failure is checked again at each routine that reports it, so an expected code needs an entry
// for every such routine on its way up. ERR_ECHEC_METHODES, for instance, is listed under both
// DIM_Dimensionner and SC2_Dimensionner; without the second entry the run would stop at the outer
// one.
constexpr auto PAIRES_ATTENDUES = std::to_array<PaireAttendue>({
    {routine_name::SC2_Solliciter_Section, ERR_EPSILON_LIM, ERR_EQUILIBRE},
    {routine_name::LOC_Optimiser_1, ERR_ECHEC_OPTIM, ERR_ECHEC_OPTIM},
    {routine_name::LOC_Optimiser_2, ERR_ECHEC_OPTIM, ERR_ECHEC_OPTIM},
    // A method whose loadings find no equilibrium, or whose programme holds
    // values that are not numbers (the simplex's refusal of its arrays,
    // 40020): the design maps them to ERR_DIM_NON_CALCULABLE.
    {routine_name::LOC_Optimiser_1, ERR_EQUILIBRE, ERR_EPSILON_LIM},
    {routine_name::LOC_Optimiser_2, ERR_EQUILIBRE, ERR_EPSILON_LIM},
    {routine_name::LOC_Optimiser_1, ERR_DIM_SIMPLEXE, ERR_DIM_SIMPLEXE},
    {routine_name::LOC_Optimiser_2, ERR_DIM_SIMPLEXE, ERR_DIM_SIMPLEXE},
    {routine_name::DIM_Dimensionner, ERR_ECHEC_OPTIM, ERR_TAILLE_DIM},
    {routine_name::SC2_Dimensionner, ERR_ECHEC_OPTIM, ERR_TAILLE_DIM},
    {routine_name::DIM_Dimensionner, ERR_DIM_NON_CALCULABLE, ERR_DIM_NON_CALCULABLE},
    {routine_name::SC2_Dimensionner, ERR_DIM_NON_CALCULABLE, ERR_DIM_NON_CALCULABLE},
    {routine_name::DIM_Dimensionner, ERR_ECHEC_METHODES, ERR_ECHEC_METHODES},
    {routine_name::SC2_Dimensionner, ERR_ECHEC_METHODES, ERR_ECHEC_METHODES},
    {routine_name::LOC_Init_C_Remplissage, ERR_DIM_ACIERS, ERR_DIM_ACIERS},
    {routine_name::DIM_Dimensionner, ERR_DIM_ACIERS, ERR_DIM_ACIERS},
    {routine_name::SC2_Dimensionner, ERR_DIM_ACIERS, ERR_DIM_ACIERS},
    {routine_name::DGI_Interaction, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::SC2_Diagramme_Interaction, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Chercher_4_Premiers_Points, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Chercher_Pts_Suivants, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Chercher_Pts_Sur_Rayons, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
    {routine_name::LOC_Chercher_Point, ERR_NON_POINT_INT, ERR_NON_POINT_EXT},
});

bool LOC_EST_ATTENDU(std::string_view routine, std::int32_t code) {
  const std::string_view nom = text::trim_right(routine);
  return std::any_of(PAIRES_ATTENDUES.begin(), PAIRES_ATTENDUES.end(), [&](const PaireAttendue& p) {
    return p.routine == nom && (code == p.code_1 || code == p.code_2);
  });
}

// Routine names are ASCII texts; the stack keeps the first 31 bytes.
void LOC_EMPILER(EngineContext& e, std::string_view routine, std::int32_t code) {
  // Counting up before writing makes the slots start at 1. The caller has checked that the count
  // is below ERR_NBRE_MAX_MESSAGES, so the highest index written is that maximum itself, and both
  // arrays need one entry more than it.
  ++e.GLOB_NBRE_MESSAGES;
  auto& slot = e.GLOB_TAB_NOMS_PROCS[static_cast<std::size_t>(e.GLOB_NBRE_MESSAGES)];
  // Blanks wipe what a longer earlier name left in the slot; SC2_ERR_CONSULTER trims them off
  // again.
  slot.fill(' ');
  std::copy_n(routine.begin(), std::min(routine.size(), slot.size()), slot.begin());
  e.GLOB_TAB_NUM_ERREURS[static_cast<std::size_t>(e.GLOB_NBRE_MESSAGES)] = code;
}

}  // namespace

// Resets the count alone. Old names and codes stay in their slots until they are overwritten.
void SC2_ERR_EFFACER() { engine().GLOB_NBRE_MESSAGES = 0; }

// Nothing here switches the mode off again, and PAR_RENITIALISER leaves it as it is.
void SC2_ERR_AFFICHER_ERREUR_ET_ARRETER() { engine().GLOB_AFFICHER_ET_ARRETER = true; }

int SC2_ERR_NBRE_MESSAGES() { return engine().GLOB_NBRE_MESSAGES; }

void ERR_TRAITER(std::string_view routine, SC2_STATUT& statut) {
  // A success is never recorded and never stops the run.
  if (statut.code == 0) return;
  EngineContext& e = engine();
  // When the stack is full the new entry is dropped and the old ones stay, so the first cause
  // survives and the outermost callers are lost.
  if (e.GLOB_NBRE_MESSAGES < ERR_NBRE_MAX_MESSAGES) LOC_EMPILER(e, routine, statut.code);
  // The status goes back as it came: a refused allocation or a refusal of
  // the solver stays what it is for the caller, who knows the cause from
  // the status itself, however full the stack.
  const bool memoire = statut.code == ERR_ALLOC;
  if (!e.GLOB_AFFICHER_ET_ARRETER) return;
  // A refused allocation skips the list of expected failures, so in this mode it is printed and
  // thrown even under a routine and code listed there.
  if (!memoire && LOC_EST_ATTENDU(routine, statut.code)) return;

  std::string nom;
  std::string nom_code;
  // Slot 1 gives the code of the first failure recorded since the last clear, while the routine
  // printed below is the one reporting now. The name read from the slot is not used.
  SC2_ERR_CONSULTER(1, nom, nom_code);
  report_line(std::string(" Erreur dans Procedure :").append(routine));
  report_line(" Erreur : " + text::fixed(nom_code, ERR_LONGUEUR_NOM_CODE));
  // Storage the machine refused is the machine's limit, neither the data's
  // nor the program's: after its two lines the run reports the exhaustion
  // (status 3) as for any other allocation, whichever caller expects 40000.
  if (memoire) throw std::bad_alloc();
  stop_without_code("engine failure");
}

void SC2_ERR_CONSULTER(int index, std::string& nom, std::string& nom_code, std::int32_t* code) {
  // Index 0 is refused because the slots start at 1. The index is checked against the capacity and
  // not against the current count, so callers should stay within SC2_ERR_NBRE_MESSAGES to read
  // entries of the present operation.
  if (index < 1 || index > ERR_NBRE_MAX_MESSAGES) {
    nom.clear();
    nom_code.clear();
    if (code != nullptr) *code = 0;
    return;
  }
  const EngineContext& e = engine();
  const auto& slot = e.GLOB_TAB_NOMS_PROCS[static_cast<std::size_t>(index)];
  nom = text::trim_right(std::string_view(slot.data(), slot.size()));
  const std::int32_t valeur = e.GLOB_TAB_NUM_ERREURS[static_cast<std::size_t>(index)];
  nom_code = SC2_ERR_NOM_ERREUR(valeur);
  // The numeric code is optional; callers that want only the texts pass null.
  if (code != nullptr) *code = valeur;
}

std::string_view SC2_ERR_NOM_ERREUR(std::int32_t code) {
  // The binary search needs NOMS_ERREURS in ascending order of code. A new entry put in the wrong
  // place could go unfound, or hide others from the search.
  const auto it = std::lower_bound(NOMS_ERREURS.begin(), NOMS_ERREURS.end(), code,
                                   [](const auto& entree, std::int32_t c) { return entree.first < c; });
  // The search stops at the first code not below the one asked for. A code between two entries
  // therefore lands on the larger one and is turned away by the equality test, and a code above
  // the last entry lands on the end.
  return (it != NOMS_ERREURS.end() && it->first == code) ? it->second : NOM_INCONNU;
}

// Puts back the default calculation parameters and nothing else: the error stack, the stored
// sections and the print-and-stop flag are untouched. Each parameter is assigned by hand, so a new
// one needs its line here or it would keep its value across a reset.
void PAR_RENITIALISER() {
  EngineContext& e = engine();
  // This value also decides whether GBD_SECT_ETAT_LST_AJOUTER replaces or refuses a snapshot whose
  // number is already taken.
  e.PAR_REDEFINITION = parameter_default::PAR_REDEFINITION;
  e.PAR_PRECISION = parameter_default::PAR_PRECISION;
  e.PAR_TOLERANCE_ZONE = parameter_default::PAR_TOLERANCE_ZONE;
  e.PAR_DEFORMATION_MAX = parameter_default::PAR_DEFORMATION_MAX;
  e.PAR_NB_ITERATIONS_MAX = parameter_default::PAR_NB_ITERATIONS_MAX;
  e.PAR_TOLERANCE_DIM = parameter_default::PAR_TOLERANCE_DIM;
  e.PAR_PAS_DIM = parameter_default::PAR_PAS_DIM;
  e.PAR_COEF_DIM_1 = parameter_default::PAR_COEF_DIM_1;
  e.PAR_COEF_DIM_2 = parameter_default::PAR_COEF_DIM_2;
  e.PAR_OPTION_OPTIMISEUR = parameter_default::PAR_OPTION_OPTIMISEUR;
}

}  // namespace kvo
