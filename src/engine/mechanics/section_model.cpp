#include "engine/mechanics/section_model.h"
#include "engine/mechanics/detail.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "core/stop.h"
#include "engine/laws/law_interface.h"
#include "engine/laws/zone_law.h"

namespace kvo {

namespace {

constexpr std::string_view NOM_LISTE_FILLES = routine_name::LOC_Liste_Filles;

void LOC_ECHEC(std::string_view nom, SC2_STATUT& statut, std::int32_t code, std::int32_t detail) {
  statut = {code, detail};
  ERR_TRAITER(nom, statut);
}

// The hole parameter of a profile or point cloud by the hole type of its law.
double LOC_P_TROU(const GBD_ZONE& zone, std::int32_t type, std::int32_t type_trou) {
  switch (type_trou) {
    case TYPE_TROU_ENCOMBREMENT:
      return zone.P_ENCOMBREMENT;
    case TYPE_TROU_MATERIAU:
      return zone.P_MATIERE;
    case TYPE_TROU_SANS_TROU:
      return 0.0;
    default:  // gross section: a profile still displaces its matter, bars do not
      return type == ZONE_TYPE_PROFIL ? zone.P_MATIERE : 0.0;
  }
}

}  // namespace

void LOC_ZONE_CALCUL(GBD_SECT& section, const GBD_ZONE& zone, std::int32_t num_etat_lim, ZONE_CALCUL& entree,
                     SC2_STATUT& statut, std::string_view nom, const GBD_LOI** loi_trouvee) {
  const std::string_view NOM_ZONE_CALCUL = nom;
  if (loi_trouvee != nullptr) *loi_trouvee = nullptr;
  statut = {};
  entree.NUM_ZONE = GBD_ZONE_NUM_ZONE(zone);
  entree.TYPE = GBD_ZONE_TYPE(zone);
  entree.NUM_MERE = GBD_ZONE_NUM_MERE(zone);

  const std::int32_t m = std::max(GBD_ZONE_NBRE_POINTS(zone), 0);
  try {
    entree.YZ_POINTS.assign(2 * static_cast<std::size_t>(m), 0.0);
  } catch (const std::bad_alloc&) {
    LOC_ECHEC(NOM_ZONE_CALCUL, statut, ERR_ALLOC, 0);
    return;
  }
  GBD_SECT_YZ_ZONE_COURANT(section, zone, entree.YZ_POINTS, statut);
  if (statut.code != 0) {
    ERR_TRAITER(NOM_ZONE_CALCUL, statut);
    return;
  }

  const GBD_ZONE* mere = GBD_SECT_PT_ZONE_MERE(section, zone, statut);
  if (statut.code != 0) {
    ERR_TRAITER(NOM_ZONE_CALCUL, statut);
    return;
  }

  const bool meca = num_etat_lim == ETAT_LIM_MECA;
  const std::int32_t num_materiau = GBD_ZONE_NUM_MATERIAU(zone);
  if (num_materiau == ENGINE_MATERIAU_ABSENT) {
    // A void or a duct: inactive, its geometry still takes matter off its mother.
    switch (entree.TYPE) {
      case ZONE_TYPE_CONTOUR:
      case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      case ZONE_TYPE_PROFIL:
        return;
      case ZONE_TYPE_NUAGE:
        if (!meca) entree.P_TROU = GBD_ZONE_P_ENCOMBREMENT(zone);
        return;
      default:
        LOC_ECHEC(NOM_ZONE_CALCUL, statut, ERR_INTERNE, 0);
        return;
    }
  }

  const GBD_LOI* loi = nullptr;
  std::int32_t type_trou = TYPE_TROU_BRUT;
  if (!meca) {
    loi = GBD_LOI_LST_CHERCHER(num_materiau, num_etat_lim, statut);
    if (loi == nullptr) {
      ERR_TRAITER(NOM_ZONE_CALCUL, statut);
      return;
    }
    type_trou = GBD_LOI_TYPE_TROU(*loi);
    if (loi_trouvee != nullptr) *loi_trouvee = loi;
  }

  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
      break;
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      entree.C_REMPLISSAGE = GBD_ZONE_C_REMPLISSAGE(zone);
      entree.C_DE_LA_ZONE = true;
      if (type_trou == TYPE_TROU_BRUT && mere != nullptr && GBD_ZONE_NUM_MATERIAU(*mere) != ENGINE_MATERIAU_ABSENT) {
        entree.C_REMPLISSAGE = 0.0;
        entree.C_DE_LA_ZONE = false;
      }
      break;
    case ZONE_TYPE_PROFIL:
    case ZONE_TYPE_NUAGE:
      if (type_trou < TYPE_TROU_MIN || type_trou > TYPE_TROU_MAX) {
        LOC_ECHEC(NOM_ZONE_CALCUL, statut, ERR_INTERNE, 0);
        return;
      }
      entree.P_MATIERE = GBD_ZONE_P_MATIERE(zone);
      entree.C_REMPLISSAGE = GBD_ZONE_C_REMPLISSAGE(zone);
      entree.C_DE_LA_ZONE = true;
      if (entree.TYPE == ZONE_TYPE_NUAGE && type_trou == TYPE_TROU_BRUT) {
        entree.C_REMPLISSAGE = 0.0;
        entree.C_DE_LA_ZONE = false;
      }
      entree.P_TROU = LOC_P_TROU(zone, entree.TYPE, type_trou);
      break;
    default:
      LOC_ECHEC(NOM_ZONE_CALCUL, statut, ERR_INTERNE, 0);
      return;
  }

  if (!GBD_ZONE_EST_ACTIVE(zone)) return;
  entree.EST_ACTIVE = true;
  if (mere != nullptr && !GBD_ZONE_EST_ACTIVE(*mere)) {
    LOC_ECHEC(NOM_ZONE_CALCUL, statut, ERR_MERE_INACTIVE, GBD_ZONE_NUM_ZONE(*mere));
    return;
  }
  entree.TYPE_DEFORM = GBD_ZONE_TYPE_DEFORM(zone);
  entree.DEFORM_ZONE = GBD_SECT_DEFORM_ZONE(section, zone);

  std::int32_t code = 0;
  if (meca) {
    GBD_LOI unite;
    GBD_LOI_MECA(unite);
    GBD_LOI_COPIER(entree.LOI, unite, &code);
  } else {
    GBD_LOI_COPIER(entree.LOI, *loi, &code);
  }
  if (code != 0) {
    LOC_ECHEC(NOM_ZONE_CALCUL, statut, code, 0);
    return;
  }
  if (meca) return;
  if (GBD_ZONE_LOI_EST_MODIFIEE(zone)) RDM_MODIFIER_LOI(zone, entree.LOI);
  GBD_ZONE_LIRE_EPSILON_M_Z(zone, entree.EPSILON_M_Z_1, entree.EPSILON_M_Z_2);
  double m1 = 0.0;
  double m3 = 0.0;
  double m4 = 0.0;
  GBD_ZONE_LIRE_MODIF_LOI(zone, m1, entree.MODIF_LOI_2, m3, m4);
}

namespace {

// A daughter that a designable contour cannot hold: another designable
// contour, or a profile or cloud partly filled under a mother that is not
// empty.
bool LOC_FILLE_REFUSEE(const ZONE_CALCUL& mere, const ZONE_CALCUL& fille) {
  if (fille.TYPE == ZONE_TYPE_CONTOUR_DIMENSIONNABLE) return true;
  if (fille.TYPE == ZONE_TYPE_PROFIL || fille.TYPE == ZONE_TYPE_NUAGE)
    return mere.C_REMPLISSAGE != 0.0 && fille.C_REMPLISSAGE != 1.0;
  return false;
}

// Lists the daughters of the entry of rank `rang` and checks their types.
void LOC_LISTE_FILLES(SectionModel& modele, std::int32_t rang, SC2_STATUT& statut) {
  statut = {};
  ZONE_CALCUL& entree = modele.entree(rang);
  std::vector<std::int32_t>& filles = entree.TAB_RANGS_FILLES;
  filles.clear();
  try {
    for (std::int32_t k = 1; k <= modele.GLOB_NBRE_ZONES(); ++k)
      if (modele.entree(k).NUM_MERE == entree.NUM_ZONE) filles.push_back(k);
  } catch (const std::bad_alloc&) {
    LOC_ECHEC(NOM_LISTE_FILLES, statut, ERR_ALLOC, 0);
    return;
  }
  if (filles.empty()) return;

  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
      return;
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      for (const std::int32_t k : filles) {
        const ZONE_CALCUL& fille = modele.entree(k);
        if (LOC_FILLE_REFUSEE(entree, fille)) {
          LOC_ECHEC(NOM_LISTE_FILLES, statut, ERR_TYPE_MERE, fille.NUM_ZONE);
          return;
        }
      }
      return;
    case ZONE_TYPE_PROFIL:
    case ZONE_TYPE_NUAGE:
      LOC_ECHEC(NOM_LISTE_FILLES, statut, ERR_TYPE_MERE, modele.entree(filles.front()).NUM_ZONE);
      return;
    default:
      LOC_ECHEC(NOM_LISTE_FILLES, statut, ERR_INTERNE, 0);
      return;
  }
}

}  // namespace

SectionModel& section_model() {
  static SectionModel contexte;
  return contexte;
}

void LOC_CONSTRUIRE_MODELE(GBD_SECT& section, SectionModel& modele, std::string_view nom,
                           const std::function<void(const GBD_ZONE&, std::int32_t, SC2_STATUT&)>& remplir,
                           SC2_STATUT& statut) {
  statut = {};
  const std::int32_t n = std::max(GBD_SECT_NBRE_ZONES(section), 0);
  try {
    modele.GLOB_LOC_ZONES.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    LOC_ECHEC(nom, statut, ERR_ALLOC, 0);
    return;
  }
  modele.existe = true;

  std::int32_t rang = 1;
  for (const GBD_ZONE& zone : elements(section.ZONES)) {
    if (rang > n) break;
    remplir(zone, rang, statut);
    if (statut.code != 0) {
      ERR_TRAITER(nom, statut);
      return;
    }
    ++rang;
  }
  for (std::int32_t r = 1; r <= n; ++r) {
    LOC_LISTE_FILLES(modele, r, statut);
    if (statut.code != 0) {
      ERR_TRAITER(nom, statut);
      return;
    }
  }
  for (std::int32_t r = 1; r <= n; ++r)
    for (const std::int32_t k : modele.entree(r).TAB_RANGS_FILLES) modele.entree(k).RANG_MERE = r;
}

void EFF_SECTION_CALCUL(GBD_SECT& section, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  EFF_VIDER();
  SectionModel& modele = section_model();
  LOC_CONSTRUIRE_MODELE(section, modele, routine_name::EFF_Section_Calcul,
                        [&](const GBD_ZONE& zone, std::int32_t rang, SC2_STATUT& s) {
                          LOC_ZONE_CALCUL(section, zone, num_etat_lim, modele.entree(rang), s,
                                          routine_name::LOC_Zone_Calcul);
                        },
                        statut);
  // The room of the zero-plane evaluations; without it none is kept, which
  // changes no result.
  try {
    for (EVALUATION_PLAN_NUL& plan_nul : modele.plans_nuls) plan_nul.remplissages.resize(modele.GLOB_LOC_ZONES.size());
  } catch (const std::bad_alloc&) {
    for (EVALUATION_PLAN_NUL& plan_nul : modele.plans_nuls) std::vector<double>().swap(plan_nul.remplissages);
  }
  for (ECHELLES_SECTION& echelles : modele.echelles) {
    try {
      echelles.remplissages.resize(modele.GLOB_LOC_ZONES.size());
    } catch (const std::bad_alloc&) {
      std::vector<double>().swap(echelles.remplissages);
    }
  }
  // The room of the planes of the scales: an entry's own integral and two
  // for each daughter, at most three for each entry (a daughter has one
  // mother), on each plane. Kept from one model to the next (taken again
  // only for a larger one); without it the scales integrate the section at
  // each plane.
  const std::size_t n = modele.GLOB_LOC_ZONES.size();
  const std::size_t place = PLANS_ECHELLES::NOMBRE_PLANS * 3 * n;
  for (PLANS_ECHELLES& plans : modele.plans_echelles) {
    if (plans.portantes.size() == n && plans.integrales.capacity() >= place) continue;
    try {
      plans.portantes.resize(n);
      plans.integrales.reserve(place);
    } catch (const std::bad_alloc&) {
      std::vector<char>().swap(plans.portantes);
      std::vector<std::array<double, 3>>().swap(plans.integrales);
    }
  }
}

bool EFF_FIXER_REMPLISSAGES(std::span<const std::int32_t> rangs, std::span<const double> coefficients) {
  SectionModel& modele = section_model();
  if (!modele.existe || rangs.size() != coefficients.size()) return false;
  for (std::size_t i = 0; i < rangs.size(); ++i) {
    ZONE_CALCUL& entree = EFF_ENTREE(rangs[i]);
    if (entree.C_DE_LA_ZONE) entree.C_REMPLISSAGE = coefficients[i];
  }
  // The daughters' check of the build, on the coefficients now held.
  for (const ZONE_CALCUL& mere : modele.GLOB_LOC_ZONES) {
    if (mere.TYPE != ZONE_TYPE_CONTOUR_DIMENSIONNABLE) continue;
    for (const std::int32_t k : mere.TAB_RANGS_FILLES)
      if (LOC_FILLE_REFUSEE(mere, modele.entree(k))) {
        EFF_VIDER();
        return false;
      }
  }
  return true;
}

void EFF_VIDER() {
  SectionModel& modele = section_model();
  ++modele.generation;
  // The vector's storage goes too, so that the laws' and points' arrays are
  // given back, as the release of the model requires.
  std::vector<ZONE_CALCUL>().swap(modele.GLOB_LOC_ZONES);
  modele.existe = false;
  for (EVALUATION_PLAN_NUL& plan_nul : modele.plans_nuls) {
    plan_nul.valide = false;
    std::vector<double>().swap(plan_nul.remplissages);
  }
  // The scales and the planes of the scales go; their room stays for the
  // next model.
  for (ECHELLES_SECTION& echelles : modele.echelles) echelles.valide = false;
  modele.ligne.connue = false;
  for (PLANS_ECHELLES& plans : modele.plans_echelles) plans.valide = false;
  modele.plans_echelles_suivant = 0;
}

void EFF_MODELE_MODIFIE() {
  ++section_model().generation;
  for (EVALUATION_PLAN_NUL& plan_nul : section_model().plans_nuls) plan_nul.valide = false;
  for (ECHELLES_SECTION& echelles : section_model().echelles) echelles.valide = false;
  section_model().ligne.connue = false;
  for (PLANS_ECHELLES& plans : section_model().plans_echelles) plans.valide = false;
}

ZONE_CALCUL& EFF_ENTREE(std::int32_t rang) {
  SectionModel& modele = section_model();
  if (rang < 1 || rang > modele.GLOB_NBRE_ZONES())
    stop_without_code("rank " + std::to_string(rang) + " outside the calculation model");
  return modele.entree(rang);
}

}  // namespace kvo
