/*
 * Fills, reads back, copies and files the snapshots of a section's state. Where a zone list is
 * copied, that copy is the step that can fail, so it comes before the scalar fields are written
 * and a refused allocation never leaves a half-filled result. The list routines hand the search,
 * add and removal to the shared lst_detail helpers and supply the key, the error codes and the
 * routine names to report.
 */
#include "engine/store/section_state.h"
#include "engine/store/routine_names.h"

#include "engine/store/context.h"

namespace kvo {

namespace {

// Sets the number alone, which is all that GBD_SECT_ETAT_COMPARER looks at. Returning the same
// reference lets the key be filled inside the argument list of a call.
GBD_SECT_ETAT& LOC_CLE_ETAT_SECTION(GBD_SECT_ETAT& cle, std::int32_t numero) {
  cle.NUMERO = numero;
  return cle;
}

}  // namespace

void GBD_SECT_ETAT_VIDE(GBD_SECT_ETAT& etat, std::optional<std::int32_t> numero) {
  LST_VIDER(etat.ETATS_ZONES);
  etat.NUMERO = numero.value_or(ENGINE_INDEFINI);
  etat.REPERE_SOLLS = REPERE_IDENTITE;
  etat.DEFORMEE = {0.0, 0.0, 0.0};
}

void GBD_SECT_ETAT_CREER(std::int32_t numero, const std::array<double, 5>& repere, const std::array<double, 3>* plan,
                         const LST_LISTE<GBD_ZONE_ETAT>& etats_zones, GBD_SECT_ETAT& etat, SC2_STATUT& statut) {
  // Empties the target before the copy, so etats_zones must not be the target's own ETATS_ZONES:
  // it would be empty by the time it is read.
  GBD_SECT_ETAT_VIDE(etat);
  std::int32_t code = 0;
  LST_COPIER(etat.ETATS_ZONES, etats_zones, &code);
  if (code != 0) {
    statut = {ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_SECT_ETAT_Creer, statut);
    return;
  }
  statut = {};
  etat.NUMERO = numero;
  etat.REPERE_SOLLS = repere;
  etat.DEFORMEE = plan != nullptr ? *plan : std::array<double, 3>{0.0, 0.0, 0.0};
}

std::int32_t GBD_SECT_ETAT_NUMERO(const GBD_SECT_ETAT& etat) { return etat.NUMERO; }

void GBD_SECT_ETAT_LIRE(const GBD_SECT_ETAT& etat, std::array<double, 5>& repere, std::array<double, 3>* plan,
                        LST_LISTE<GBD_ZONE_ETAT>& etats_zones, SC2_STATUT& statut) {
  std::int32_t code = 0;
  // The frame and plane are written only after this succeeds, so the caller never gets a new frame
  // with old zone states.
  LST_COPIER(etats_zones, etat.ETATS_ZONES, &code);
  if (code != 0) {
    statut = {ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_SECT_ETAT_Lire, statut);
    return;
  }
  statut = {};
  repere = etat.REPERE_SOLLS;
  if (plan != nullptr) *plan = etat.DEFORMEE;
}

void GBD_SECT_ETAT_SUPPRIMER_ZONE(GBD_SECT_ETAT& etat, std::int32_t num_zone) {
  GBD_ZONE_ETAT_LST_SUPPRIMER(etat.ETATS_ZONES, num_zone);
}

void GBD_SECT_ETAT_COPIER(GBD_SECT_ETAT& cible, const GBD_SECT_ETAT& source, std::int32_t& statut) {
  statut = 0;
  // A copy onto itself counts as a success and leaves the list alone.
  if (&cible == &source) return;
  LST_COPIER(cible.ETATS_ZONES, source.ETATS_ZONES, &statut);
  if (statut != 0) {
    statut = ERR_ALLOC;
    // The caller receives only a code, but ERR_TRAITER needs a full status, so one is made for the
    // report.
    SC2_STATUT echec{ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_SECT_ETAT_Copier, echec);
    return;
  }
  cible.NUMERO = source.NUMERO;
  cible.REPERE_SOLLS = source.REPERE_SOLLS;
  cible.DEFORMEE = source.DEFORMEE;
}

int GBD_SECT_ETAT_COMPARER(const GBD_SECT_ETAT& a, const GBD_SECT_ETAT& b) {
  // Compares instead of subtracting, because a difference can overflow: for -2147483648 and 1 this
  // gives -1, while the subtraction has no valid result in 32 bits.
  return a.NUMERO < b.NUMERO ? -1 : (a.NUMERO > b.NUMERO ? 1 : 0);
}

void GBD_SECT_ETAT_LST_AJOUTER(LST_LISTE<GBD_SECT_ETAT>& liste, const GBD_SECT_ETAT& etat, SC2_STATUT& statut) {
  // With PAR_REDEFINITION off, adding state 5 twice is refused the second time, while adding
  // ENGINE_ETAT_TRAVAIL twice keeps the later snapshot.
  const bool remplacer = engine().PAR_REDEFINITION || etat.NUMERO == ENGINE_ETAT_TRAVAIL;
  lst_detail::LOC_AJOUTER(liste, etat, remplacer ? lst_detail::Doublon::REMPLACER : lst_detail::Doublon::REFUSER,
                          ERR_ETAT_EXISTE, etat.NUMERO, routine_name::GBD_SECT_ETAT_LST_Ajouter, statut);
}

GBD_SECT_ETAT* GBD_SECT_ETAT_LST_CHERCHER(LST_LISTE<GBD_SECT_ETAT>& liste, std::int32_t numero, SC2_STATUT& statut) {
  GBD_SECT_ETAT cle;
  return lst_detail::LOC_CHERCHER(liste, LOC_CLE_ETAT_SECTION(cle, numero), ERR_NON_ETAT, numero, routine_name::GBD_SECT_ETAT_LST_Chercher,
                                  statut);
}

void GBD_SECT_ETAT_LST_SUPPRIMER(LST_LISTE<GBD_SECT_ETAT>& liste, std::int32_t numero, SC2_STATUT& statut) {
  GBD_SECT_ETAT cle;
  lst_detail::LOC_SUPPRIMER(liste, LOC_CLE_ETAT_SECTION(cle, numero), ERR_NON_ETAT, numero, routine_name::GBD_SECT_ETAT_LST_Chercher,
                            routine_name::GBD_SECT_ETAT_LST_Supprimer, true, statut);
}

void GBD_SECT_ETAT_LST_QUITTER() {
  const GBD_SECT_ETAT vide;
  LST_QUITTER(&vide);
}

}  // namespace kvo
