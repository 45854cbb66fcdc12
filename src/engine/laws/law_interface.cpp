/*
 * Gives callers access to the stored laws by material number and limit state number: creating,
 * copying, deleting, reading and adjusting them. A call empties the error stack, goes to the law
 * list, and on failure records the status under its own routine name. The list is the state shared
 * by these routines, so a law must have been added before the others can find it. Readers give
 * their outputs defined values on failure too, so the status alone tells a default from a stored
 * value.
 */
#include "engine/laws/law_interface.h"
#include "engine/store/routine_names.h"

#include "engine/store/context.h"

namespace kvo {

namespace {

// Sets every coefficient of the table to zero, whatever its size.
void LOC_ZERO(GBD_LOI_COEFFS& coeffs) {
  // The bounds come from the table itself, so an empty table is left as it is.
  for (std::int32_t j = 0; j < coeffs.colonnes(); ++j)
    for (std::int32_t k = 0; k < coeffs.lignes(); ++k) coeffs(k, j) = 0.0;
}

}  // namespace

// The law is first built in a local object and added when that succeeded; a law that cannot be
// built never reaches the list. Either failure is recorded once, by the last line.
void SC2_CREER_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> epsilons,
                   const GBD_LOI_COEFFS& coeffs, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_LOI locale;
  GBD_LOI_CREER(num_materiau, num_etat_lim, epsilons, coeffs, locale, statut);
  if (statut.code == 0) GBD_LOI_LST_AJOUTER(locale, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Creer_Loi, statut);
}

void SC2_SUPPRIMER_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // The search and the removal are one call on the list; its status is the result.
  GBD_LOI_LST_SUPPRIMER(num_materiau, num_etat_lim, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Supprimer_Loi, statut);
}

// Copies through a separate object, so the source keeps its numbers and contents. When the source
// is not found, the status set by the search is the one recorded at the end.
void SC2_COPIER_LOI(std::int32_t num_materiau_source, std::int32_t num_etat_lim_source,
                    std::int32_t num_materiau_cible, std::int32_t num_etat_lim_cible, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  const GBD_LOI* source = GBD_LOI_LST_CHERCHER(num_materiau_source, num_etat_lim_source, statut);
  if (source != nullptr) {
    GBD_LOI copie;
    std::int32_t code = 0;
    GBD_LOI_COPIER(copie, *source, &code);
    if (code != 0) {
      // The copy recorded the allocation failure; the caller sees 40000.
      statut = {ERR_INTERNE, 0};
    } else {
      // Must come before the addition: until then the copy still bears the numbers of its source,
      // under which the list already holds a law.
      GBD_LOI_FIXER_NUMEROS(copie, num_materiau_cible, num_etat_lim_cible);
      GBD_LOI_LST_AJOUTER(copie, statut);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Copier_Loi, statut);
}

void SC2_LIRE_DIMS_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t& nbre_intervalles,
                       std::int32_t& degre, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Set before the search, so an unknown law reads as 0 intervals and degree -1, which differs
  // from the degree 0 of a constant law.
  nbre_intervalles = 0;
  degre = -1;
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi == nullptr) {
    ERR_TRAITER(routine_name::SC2_Lire_Dims_Loi, statut);
    return;
  }
  nbre_intervalles = GBD_LOI_NBRE_INTERV(*loi);
  degre = GBD_LOI_DEGRE(*loi);
}

// The caller provides storage of the exact size, which SC2_LIRE_DIMS_LOI helps to find: a law of 2
// intervals and degree 2 needs 2 starts and a table of 3 rows and 2 columns.
void SC2_LIRE_TABS_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<double> epsilons,
                       GBD_LOI_COEFFS& coeffs, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi != nullptr) {
    const std::vector<double>& debuts = GBD_LOI_PT_EPSILONS(*loi);
    const GBD_LOI_COEFFS& table = GBD_LOI_PT_COEFFS(*loi);
    // Larger storage is refused as well as smaller, and nothing is written before this check.
    if (epsilons.size() != debuts.size() || coeffs.lignes() != table.lignes() ||
        coeffs.colonnes() != static_cast<std::int32_t>(debuts.size())) {
      statut = {ERR_DIM_TAB, 0};
    } else {
      for (std::size_t i = 0; i < debuts.size(); ++i) epsilons[i] = debuts[i];
      for (std::int32_t j = 0; j < table.colonnes(); ++j)
        for (std::int32_t k = 0; k < table.lignes(); ++k) coeffs(k, j) = table(k, j);
      // Success leaves here; an unknown law and a wrong size both fall through to the zeroing and
      // recording below.
      return;
    }
  }
  for (double& e : epsilons) e = 0.0;
  LOC_ZERO(coeffs);
  ERR_TRAITER(routine_name::SC2_Lire_Tabs_Loi, statut);
}

void SC2_FIXER_TYPE_TROU(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t type_trou,
                         SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  // Changes the law found by the search in place; a refused type is recorded like a failed search.
  if (loi != nullptr) GBD_LOI_FIXER_TYPE_TROU(*loi, type_trou, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Fixer_Type_Trou, statut);
}

void SC2_LIRE_TYPE_TROU(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t& type_trou,
                        SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // The failure value is itself a hole type, so the caller has to look at the status before using
  // it.
  type_trou = TYPE_TROU_ENCOMBREMENT;
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi == nullptr) {
    ERR_TRAITER(routine_name::SC2_Lire_Type_Trou, statut);
    return;
  }
  type_trou = GBD_LOI_TYPE_TROU(*loi);
}

// Both bounds are handed over together: an omitted one is passed as the not-given marker, not as
// the value the law had before.
void SC2_FIXER_BORNES_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::optional<double> basse,
                          std::optional<double> haute, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi != nullptr)
    GBD_LOI_FIXER_BORNES(*loi, basse.value_or(ENGINE_NON_DONNE), haute.value_or(ENGINE_NON_DONNE), statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Fixer_Bornes_Loi, statut);
}

void SC2_LIRE_BORNES_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, double& basse, double& haute,
                         SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // A failed search leaves both at 0, which could also be a real bound.
  basse = 0.0;
  haute = 0.0;
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi == nullptr) {
    ERR_TRAITER(routine_name::SC2_Lire_Bornes_Loi, statut);
    return;
  }
  GBD_LOI_LIRE_BORNES(*loi, basse, haute);
}

}  // namespace kvo
