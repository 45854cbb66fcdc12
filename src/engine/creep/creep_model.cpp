/*
 * Builds, releases and measures the run's single creep model, which pairs each calculation entry
 * with its creep fields at the same rank. A build empties the old model, sizes the creep fields,
 * then lets the shared builder call back for each zone: the entry is filled first, its creep
 * fields second. The area functions read the entries of the last build.
 */
#include "engine/creep/creep_model.h"

#include <new>
#include <string>
#include <string_view>

#include "core/run_context.h"
#include "core/stop.h"
#include "engine/laws/law_approximation.h"
#include "engine/laws/law_interface.h"
#include "engine/store/zone.h"

namespace kvo::creep {

namespace {

constexpr std::string_view NOM_SECTION_CALCUL = "EFF_G_Section_Calcul";
constexpr std::string_view NOM_ZONE_CALCUL = "LOC_G_Zone_Calcul";

const bool registered = register_run_context("engine_creep", &creep_reset);

// The creep fields of one entry, once the calculation model's builder has
// filled the rest. Under hole type 2003 a profile takes nothing off its
// mother and carries no matter of its own, as a cloud does.
void LOC_G_ZONE_FLUAGE(const GBD_ZONE& zone, const GBD_LOI* loi, ZONE_CALCUL& entree, ZONE_FLUAGE& fluage,
                       SC2_STATUT& statut) {
  if (GBD_ZONE_NUM_MATERIAU(zone) == ENGINE_MATERIAU_ABSENT) return;
  const std::int32_t type_trou = loi == nullptr ? TYPE_TROU_BRUT : GBD_LOI_TYPE_TROU(*loi);
  // A missing law counts as TYPE_TROU_BRUT, so such a profile also loses its hole and filling
  // factors.
  if (entree.TYPE == ZONE_TYPE_PROFIL && type_trou == TYPE_TROU_BRUT) {
    entree.P_TROU = 0.0;
    entree.C_REMPLISSAGE = 0.0;
  }
  fluage.EST_FLUANTE = GBD_ZONE_EST_FLUANTE(zone);
  if (!fluage.EST_FLUANTE) return;
  // Set before the law test: without a law the zone stays marked as creeping but has no affine
  // pieces, and the integration then treats it as not creeping.
  fluage.C_FLUAGE = GBD_ZONE_C_FLUAGE(zone);
  // The mechanical pseudo limit state has no law to approximate.
  if (loi == nullptr) return;
  GBD_LOI approchee;
  CREATION_LOI_APPROXIMATION_AFF_PAR_MOR(*loi, approchee, statut);
  if (statut.code != 0) {
    ERR_TRAITER(NOM_ZONE_CALCUL, statut);
    return;
  }
  // The approximation is made even for an inactive entry, so its failure is still reported, but
  // only an active one keeps it.
  if (entree.EST_ACTIVE) fluage.LOI_AFF_PAR_MOR = std::move(approchee);
}

void LOC_RANG_VALIDE(const CreepContext& c, std::int32_t rang) {
  // Ranks start at 1: with 3 zones, 1 to 3 pass while 0 and 4 stop the run.
  if (rang < 1 || rang > c.calcul.GLOB_NBRE_ZONES())
    stop_without_code("rank " + std::to_string(rang) + " outside the creep model");
}

}  // namespace

CreepContext& creep() {
  static CreepContext contexte;
  return contexte;
}

// Also drops the stage storage, which EFF_G_VIDER keeps for the next build.
void creep_reset() { creep() = CreepContext(); }

void EFF_G_SECTION_CALCUL(GBD_SECT& section, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  EFF_G_VIDER();
  CreepContext& c = creep();
  // A negative count would become a huge size in the cast below.
  c.NB_ZONES = std::max(GBD_SECT_NBRE_ZONES(section), 0);
  try {
    // Sized before the builder runs, because the callback indexes these fields by rank.
    c.fluage.resize(static_cast<std::size_t>(c.NB_ZONES));
  } catch (const std::bad_alloc&) {
    statut = {ERR_ALLOC, 0};
    ERR_TRAITER(NOM_SECTION_CALCUL, statut);
    return;
  }
  LOC_CONSTRUIRE_MODELE(section, c.calcul, NOM_SECTION_CALCUL,
                        [&](const GBD_ZONE& zone, std::int32_t rang, SC2_STATUT& s) {
                          ZONE_CALCUL& entree = c.calcul.entree(rang);
                          const GBD_LOI* loi = nullptr;
                          LOC_ZONE_CALCUL(section, zone, num_etat_lim, entree, s, NOM_ZONE_CALCUL, &loi);
                          if (s.code == 0) LOC_G_ZONE_FLUAGE(zone, loi, entree, c.fluage_de(rang), s);
                        },
                        statut);
}

void EFF_G_VIDER() {
  CreepContext& c = creep();
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<ZONE_CALCUL>().swap(c.calcul.GLOB_LOC_ZONES);
  std::vector<ZONE_FLUAGE>().swap(c.fluage);
  c.calcul.existe = false;
  // The mother context points into the laws just released, so it must not outlive them.
  c.mere = ContexteMere();
}

double EFF_SURFACE_RANG_ZONE(std::int32_t rang) {
  CreepContext& c = creep();
  LOC_RANG_VALIDE(c, rang);
  return LOC_SURFACE_NETTE(c.calcul, rang);
}

double EFF_SURFACE_ZONE(std::int32_t num_zone) { return LOC_SURFACE_NUMERO(creep().calcul, num_zone); }

}  // namespace kvo::creep
