#include "engine/interface/cable_interface.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/interface/interface_facade.h"
#include "engine/laws/law.h"
#include "engine/laws/law_evaluation.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"
#include "engine/laws/zone_law.h"

namespace kvo {

using facade::LOC_SUR_SECTION;
using facade::LOC_SUR_ZONE;
using facade::LOC_TAILLE;

namespace {

constexpr std::string_view NOM_INJECTER = "SC2_Injecter_Cable";

// The state part of a cable as read before it is rewritten.
struct EtatCable {
  double m1 = 1.0, m2 = 0.0, e3 = 0.0, e4 = 0.0;
  double ez1 = 0.0, ez2 = 0.0;
};

EtatCable LOC_LIRE_ETAT(const GBD_ZONE& cable) {
  EtatCable etat;
  GBD_ZONE_LIRE_MODIF_LOI(cable, etat.m1, etat.m2, etat.e3, etat.e4);
  GBD_ZONE_LIRE_EPSILON_M_Z(cable, etat.ez1, etat.ez2);
  return etat;
}

void LOC_ECRIRE_ETAT(GBD_ZONE& cable, const EtatCable& etat) {
  GBD_ZONE_FIXER_MODIF_LOI(cable, etat.m1, etat.m2, etat.e3, etat.e4);
  GBD_ZONE_FIXER_EPSILON_M_Z(cable, etat.ez1, etat.ez2);
}

// The law of a cable material; a missing law becomes 54030.
const GBD_LOI* LOC_LOI_CABLE(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
  if (loi == nullptr) statut.code = ERR_NON_LOI_CABLE;
  return loi;
}

// The bonding steps shared by both methods: checks, the mother's strain εm
// under the plane at the cable's point, then the new state part written by
// `nouvel_etat` from the state read and εm.
template <class NouvelEtat>
void LOC_INJECTER(std::int32_t num_section, std::int32_t num_zone, std::span<const double> deform_section,
                  SC2_STATUT& statut, NouvelEtat&& nouvel_etat) {
  LOC_SUR_ZONE(num_section, num_zone, NOM_INJECTER, statut, [&](GBD_SECT& section, GBD_ZONE& cable, SC2_STATUT& s) {
    if (!LOC_TAILLE(deform_section.size(), ERR_DIM_DEFORM, s)) return;
    // The cable's point is read below: a zone without one is refused too.
    if (GBD_ZONE_NBRE_POINTS(cable) != 1) {
      s = {ERR_PTS_CABLE, 0};
      return;
    }
    if (!GBD_ZONE_EST_ACTIVE(cable)) {
      s = {ERR_CABLE_INACTIF, 0};
      return;
    }
    const GBD_ZONE* mere = GBD_SECT_PT_ZONE_MERE(section, cable, s, true);
    if (s.code != 0) return;
    std::array<double, 2> point = {0.0, 0.0};
    GBD_SECT_YZ_ZONE_COURANT(section, cable, point, s);
    if (s.code != 0) return;
    double epsilon_m = 0.0;
    double epsilon_zone = 0.0;
    double epsilon_reference = 0.0;
    RDM_DEFORMATION_POINT_ZONE(section, *mere, point, {deform_section[0], deform_section[1], deform_section[2]},
                               epsilon_m, epsilon_zone, epsilon_reference);
    LOC_ECRIRE_ETAT(cable, nouvel_etat(LOC_LIRE_ETAT(cable), epsilon_m));
  });
}

// The active zones of the material, in the section's zone order.
bool LOC_CABLES_ACTIFS(GBD_SECT& section, std::int32_t num_materiau, std::vector<GBD_ZONE*>& cables) {
  try {
    cables.reserve(static_cast<std::size_t>(std::max(GBD_SECT_NBRE_ZONES(section), 0)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (GBD_ZONE* zone = GBD_SECT_PREMIERE_ZONE(section); zone != nullptr; zone = GBD_SECT_ZONE_SUIVANTE(section))
    if (GBD_ZONE_NUM_MATERIAU(*zone) == num_materiau && GBD_ZONE_EST_ACTIVE(*zone)) cables.push_back(zone);
  return true;
}

// The permanent state of one cable from laws A and B of its material (EB the
// modulus of law B at zero strain).
void LOC_ETAT_PERMANENT_CABLE(GBD_SECT& section, GBD_ZONE& cable, const GBD_LOI& loi_a, const GBD_LOI& loi_b,
                              double module_b, std::int32_t num_etat_lim_a, double c, double valeur_non_injecte,
                              double valeur_injecte, SC2_STATUT& statut) {
  const std::int32_t num_cable = GBD_ZONE_NUM_ZONE(cable);
  if (GBD_ZONE_NBRE_POINTS(cable) > 1) {
    statut = {ERR_PTS_CABLE, num_cable};
    return;
  }
  const EtatCable lu = LOC_LIRE_ETAT(cable);
  EtatCable nouveau;
  nouveau.m1 = lu.m1 == 0.0 ? valeur_non_injecte : valeur_injecte;
  const double sigma_a = RDM_CONTRAINTE_MATERIAU(loi_a, lu.ez1);
  const GBD_ZONE* mere = GBD_SECT_PT_ZONE_MERE(section, cable, statut, true);
  if (statut.code != 0) return;
  const GBD_LOI* loi_mere = GBD_LOI_LST_CHERCHER(GBD_ZONE_NUM_MATERIAU(*mere), num_etat_lim_a, statut);
  if (loi_mere == nullptr) return;
  double sigma_c = 0.0;
  double sigma_relative = 0.0;
  RDM_CONTRAINTE_POINT_ZONE(*mere, *loi_mere, lu.ez1 - lu.m2, sigma_c, sigma_relative, statut);
  if (statut.code != 0) return;
  nouveau.m2 = (sigma_a - c * sigma_c) / module_b;
  // The cable follows the strain of its concrete in the proportion m1
  // only: the share 1 − m1 of its law keeps the prestress σA (e4 at σA/EB),
  // so that the plane it was bonded under gives σA back whatever m1, and
  // σA − m1·c·σc at zero strain; a cable not bonded keeps σA whatever σc.
  // The law of a cable bonded whole does not read e4: it stays m2.
  nouveau.e4 = nouveau.m1 == 1.0 ? nouveau.m2 : sigma_a / module_b;
  RDM_DEFORMATION_MATERIAU(loi_b, RDM_CONTRAINTE_MATERIAU(loi_a, lu.e3), nouveau.e3, statut);
  if (statut.code != 0) {
    statut.detail = num_cable;
    return;
  }
  nouveau.ez1 = lu.ez1;
  nouveau.ez2 = 0.0;
  LOC_ECRIRE_ETAT(cable, nouveau);
}

// Runs the work with the engine's print-and-stop mode off and the error
// stack put back as it was afterwards: what fails in it comes back as a
// status only, neither reported nor recorded.
template <class Travail>
void LOC_SANS_ARRET(Travail&& travail) {
  struct Mode {
    EngineContext& e;
    bool arreter;
    int messages;
    ~Mode() {
      e.GLOB_AFFICHER_ET_ARRETER = arreter;
      e.GLOB_NBRE_MESSAGES = messages;
    }
  } mode{engine(), engine().GLOB_AFFICHER_ET_ARRETER, engine().GLOB_NBRE_MESSAGES};
  mode.e.GLOB_AFFICHER_ET_ARRETER = false;
  travail();
}

}  // namespace

bool SC2_TENSION_ATTEINTE(std::int32_t num_section, std::int32_t num_etat_lim, std::int32_t num_zone, double sigma) {
  bool atteinte = true;
  LOC_SANS_ARRET([&] {
    SC2_STATUT s;
    GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, s);
    if (section == nullptr) return;
    const GBD_ZONE* cable = GBD_SECT_CHERCHER_ZONE(*section, num_zone, &s);
    if (cable == nullptr) return;
    const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(GBD_ZONE_NUM_MATERIAU(*cable), num_etat_lim, s);
    if (loi == nullptr) return;
    double epsilon = 0.0;
    RDM_DEFORMATION_MATERIAU(*loi, sigma, epsilon, s);
    atteinte = s.code != ERR_NON_EPSILON;
  });
  return atteinte;
}

void SC2_TENDRE_CABLE(std::int32_t num_section, std::int32_t num_etat_lim, bool drapeau,
                      std::span<const std::int32_t> num_zones_cables, std::span<const double> tab_sigma,
                      SC2_STATUT& statut) {
  LOC_SUR_SECTION(num_section, "SC2_Tendre_Cable", statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    if (tab_sigma.size() != num_zones_cables.size()) {
      s = {ERR_DIM_TAB, static_cast<std::int32_t>(num_zones_cables.size())};
      return;
    }
    for (std::size_t i = 0; i < num_zones_cables.size(); ++i) {
      GBD_ZONE* cable = GBD_SECT_CHERCHER_ZONE(section, num_zones_cables[i], &s);
      if (cable == nullptr) return;
      const std::int32_t num_cable = GBD_ZONE_NUM_ZONE(*cable);
      if (GBD_ZONE_NBRE_POINTS(*cable) > 1) {
        s = {ERR_PTS_CABLE, num_cable};
        return;
      }
      GBD_ZONE_FIXER_ACTIVATION(*cable, true);
      const GBD_LOI* loi = LOC_LOI_CABLE(GBD_ZONE_NUM_MATERIAU(*cable), num_etat_lim, s);
      if (loi == nullptr) return;
      double epsilon_p = 0.0;
      RDM_DEFORMATION_MATERIAU(*loi, tab_sigma[i], epsilon_p, s);
      if (s.code != 0) {
        s.detail = num_cable;
        return;
      }
      LOC_ECRIRE_ETAT(*cable, {0.0, epsilon_p, drapeau ? epsilon_p : 0.0, epsilon_p, epsilon_p, 0.0});
    }
  });
}

void SC2_REINITIALISER_CABLE(std::int32_t num_section, std::span<const std::int32_t> num_zones_cables,
                             SC2_STATUT& statut) {
  LOC_SUR_SECTION(num_section, "SC2_Reinitialiser_Cable", statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    for (const std::int32_t num_zone : num_zones_cables) {
      GBD_ZONE* zone = GBD_SECT_CHERCHER_ZONE(section, num_zone, &s);
      if (zone == nullptr) return;
      LOC_ECRIRE_ETAT(*zone, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    }
  });
}

void SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(std::int32_t num_section, std::int32_t num_zone,
                                                 std::span<const double> deform_section, SC2_STATUT& statut) {
  LOC_INJECTER(num_section, num_zone, deform_section, statut, [](const EtatCable& lu, double epsilon_m) {
    const double decalage = lu.ez1 - epsilon_m;
    return EtatCable{1.0, decalage, lu.e3, decalage, lu.ez1, 0.0};
  });
}

void SC2_INJECTER_CABLE_METHODE_BP_EC(std::int32_t num_section, std::int32_t num_zone, double coefficient,
                                      std::span<const double> deform_section, SC2_STATUT& statut) {
  LOC_INJECTER(num_section, num_zone, deform_section, statut, [&](const EtatCable& lu, double epsilon_m) {
    return EtatCable{coefficient, lu.ez1 - epsilon_m, lu.e3, lu.e4, lu.ez1, lu.ez2};
  });
}

void SC2_ETAT_PERMANENT(std::int32_t num_section, std::int32_t num_materiau, std::int32_t num_etat_lim_a,
                        std::int32_t num_etat_lim_b, double c, double valeur_non_injecte, double valeur_injecte,
                        SC2_STATUT& statut) {
  LOC_SUR_SECTION(num_section, "SC2_Etat_Permanent", statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    const GBD_LOI* loi_a = LOC_LOI_CABLE(num_materiau, num_etat_lim_a, s);
    if (loi_a == nullptr) return;
    const GBD_LOI* loi_b = LOC_LOI_CABLE(num_materiau, num_etat_lim_b, s);
    if (loi_b == nullptr) return;
    const double module_b = RDM_YOUNG_MATERIAU(*loi_b, 0.0);
    if (module_b == 0.0) {
      s = {ERR_MODULE_CABLE, num_materiau};
      return;
    }
    std::vector<GBD_ZONE*> cables;
    if (!LOC_CABLES_ACTIFS(section, num_materiau, cables)) {
      s = {ERR_ALLOC, 0};
      return;
    }
    if (cables.empty()) {
      s = {ERR_NON_CABLE, num_materiau};
      return;
    }
    for (GBD_ZONE* cable : cables) {
      LOC_ETAT_PERMANENT_CABLE(section, *cable, *loi_a, *loi_b, module_b, num_etat_lim_a, c, valeur_non_injecte,
                               valeur_injecte, s);
      if (s.code != 0) return;
    }
  });
}

}  // namespace kvo
