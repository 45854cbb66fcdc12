#include "engine/mechanics/section_model.h"
#include "engine/mechanics/detail.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stop.h"
#include "engine/laws/law_interface.h"
#include "engine/laws/zone_law.h"
#include "engine/store/context.h"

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

namespace {

// A model released whole, with what was found on it: its zero-plane
// evaluations, its scales, its line and the planes of its scales. A build
// that gives the same entries bit for bit, under the same bound on a
// plane's size, takes them back instead of finding them again: all of them
// follow from the entries and that bound alone, and come out the same
// doubles. A justification builds the model of its section again for each
// effort, and in between the model of the section as written that it
// compares the effort on: two models kept serve both.
struct MODELE_RANGE {
  bool valide = false;
  double deformation_max = 0.0;  // PAR_DEFORMATION_MAX of its build and release
  std::vector<ZONE_CALCUL> zones;
  std::array<EVALUATION_PLAN_NUL, 2> plans_nuls;
  std::size_t plan_nul_recent = 0;
  std::array<ECHELLES_SECTION, 2> echelles;
  std::size_t echelles_recentes = 0;
  LIGNE_MODELE ligne;
  std::array<PLANS_ECHELLES, 4> plans_echelles;
  std::size_t plans_echelles_suivant = 0;
};

// The models kept, and whether the current model is one that
// EFF_SECTION_CALCUL built whole (a refused build is never kept), with
// the bound on a plane's size it was built under.
struct ModelesRanges {
  std::array<MODELE_RANGE, 2> modeles;
  std::size_t suivant = 0;  // the one replaced next when both are kept
  bool complet = false;
  double deformation_max = 0.0;
};

ModelesRanges& LOC_RANGES() {
  static ModelesRanges ranges;
  return ranges;
}

// A model is kept only up to this many doubles in its points and laws, so
// that what it keeps stays small beside a run's memory: a larger section's
// model is found again at each build, as always.
constexpr std::size_t TAILLE_RANGEE_MAX = 16384;

std::size_t LOC_TAILLE_MODELE(const std::vector<ZONE_CALCUL>& zones) {
  std::size_t n = 0;
  for (const ZONE_CALCUL& z : zones)
    n += z.YZ_POINTS.size() + z.LOI.EPSILONS.size() +
         static_cast<std::size_t>(std::max(z.LOI.COEFFS.lignes(), 0)) *
             static_cast<std::size_t>(std::max(z.LOI.COEFFS.colonnes(), 0));
  return n;
}

bool LOC_MEMES_REELS(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!LOC_MEMES_BITS(a[i], b[i])) return false;
  return true;
}

bool LOC_MEMES_LOIS(const GBD_LOI& a, const GBD_LOI& b) {
  if (a.NUM_MATERIAU != b.NUM_MATERIAU || a.NUM_ETAT_LIM != b.NUM_ETAT_LIM || a.TYPE_TROU != b.TYPE_TROU ||
      !LOC_MEMES_BITS(a.BORNES[0], b.BORNES[0]) || !LOC_MEMES_BITS(a.BORNES[1], b.BORNES[1]) ||
      !LOC_MEMES_REELS(a.EPSILONS, b.EPSILONS) || a.COEFFS.lignes() != b.COEFFS.lignes() ||
      a.COEFFS.colonnes() != b.COEFFS.colonnes())
    return false;
  for (std::int32_t j = 0; j < a.COEFFS.colonnes(); ++j) {
    const std::span<const double> ca = a.COEFFS.colonne(j);
    const std::span<const double> cb = b.COEFFS.colonne(j);
    for (std::size_t k = 0; k < ca.size(); ++k)
      if (!LOC_MEMES_BITS(ca[k], cb[k])) return false;
  }
  return true;
}

// Every field of the two entries the same, the reals bit for bit. A field
// added to the entries or to their laws is compared here too: what was
// found on a model follows from every one of them.
static_assert(sizeof(std::vector<double>) != 24 || (sizeof(ZONE_CALCUL) == 240 && sizeof(GBD_LOI) == 88),
              "a field added to ZONE_CALCUL or GBD_LOI: compare it in LOC_MEMES_ENTREES");
bool LOC_MEMES_ENTREES(const ZONE_CALCUL& a, const ZONE_CALCUL& b) {
  return a.NUM_ZONE == b.NUM_ZONE && a.TYPE == b.TYPE && a.NUM_MERE == b.NUM_MERE && a.RANG_MERE == b.RANG_MERE &&
         LOC_MEMES_BITS(a.P_MATIERE, b.P_MATIERE) && LOC_MEMES_BITS(a.P_TROU, b.P_TROU) &&
         LOC_MEMES_BITS(a.C_REMPLISSAGE, b.C_REMPLISSAGE) && a.C_DE_LA_ZONE == b.C_DE_LA_ZONE &&
         a.EST_ACTIVE == b.EST_ACTIVE && a.TYPE_DEFORM == b.TYPE_DEFORM && LOC_MEME_PLAN(a.DEFORM_ZONE, b.DEFORM_ZONE) &&
         LOC_MEMES_BITS(a.EPSILON_M_Z_2, b.EPSILON_M_Z_2) && LOC_MEMES_BITS(a.EPSILON_M_Z_1, b.EPSILON_M_Z_1) &&
         LOC_MEMES_BITS(a.MODIF_LOI_2, b.MODIF_LOI_2) && a.TAB_RANGS_FILLES == b.TAB_RANGS_FILLES &&
         LOC_MEMES_REELS(a.YZ_POINTS, b.YZ_POINTS) && LOC_MEMES_LOIS(a.LOI, b.LOI);
}

bool LOC_MEMES_MODELES(const std::vector<ZONE_CALCUL>& a, const std::vector<ZONE_CALCUL>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!LOC_MEMES_ENTREES(a[i], b[i])) return false;
  return true;
}

// What was found on a model, exchanged between the model and a kept one.
void LOC_ECHANGER_TROUVES(SectionModel& modele, MODELE_RANGE& range) {
  std::swap(modele.plans_nuls, range.plans_nuls);
  std::swap(modele.plan_nul_recent, range.plan_nul_recent);
  std::swap(modele.echelles, range.echelles);
  std::swap(modele.echelles_recentes, range.echelles_recentes);
  std::swap(modele.ligne, range.ligne);
  std::swap(modele.plans_echelles, range.plans_echelles);
  std::swap(modele.plans_echelles_suivant, range.plans_echelles_suivant);
}

// Whether something worth keeping was found on the model: an integration
// of the section (the zero plane's, the scales' planes); the line alone is
// found again for less than the model is kept.
bool LOC_TROUVES_A_GARDER(const SectionModel& modele) {
  bool trouve = false;
  for (const EVALUATION_PLAN_NUL& p : modele.plans_nuls) trouve = trouve || p.valide;
  for (const ECHELLES_SECTION& e : modele.echelles) trouve = trouve || e.valide;
  for (const PLANS_ECHELLES& p : modele.plans_echelles) trouve = trouve || p.valide;
  return trouve;
}

// Keeps the current model, about to be released, with what was found on it:
// only a model built whole, under the bound on a plane's size it was built
// under, with something worth keeping found on it, and not too large.
void LOC_RANGER_MODELE(SectionModel& modele) {
  ModelesRanges& ranges = LOC_RANGES();
  const double deformation_max = engine().PAR_DEFORMATION_MAX;
  if (!ranges.complet || !modele.existe || !LOC_MEMES_BITS(ranges.deformation_max, deformation_max) ||
      !LOC_TROUVES_A_GARDER(modele) || LOC_TAILLE_MODELE(modele.GLOB_LOC_ZONES) > TAILLE_RANGEE_MAX)
    return;
  std::size_t place = ranges.suivant;
  for (std::size_t i = 0; i < ranges.modeles.size(); ++i)
    if (!ranges.modeles[i].valide) place = i;
  if (place == ranges.suivant) ranges.suivant = (ranges.suivant + 1) % ranges.modeles.size();
  MODELE_RANGE& range = ranges.modeles[place];
  range.zones = std::move(modele.GLOB_LOC_ZONES);
  LOC_ECHANGER_TROUVES(modele, range);
  range.deformation_max = deformation_max;
  range.valide = true;
}

// Gives the model just built what was found on a kept model of the same
// entries under the same bound on a plane's size; that kept model goes.
void LOC_REPRENDRE_MODELE(SectionModel& modele) {
  ModelesRanges& ranges = LOC_RANGES();
  for (MODELE_RANGE& range : ranges.modeles) {
    if (!range.valide || !LOC_MEMES_BITS(range.deformation_max, ranges.deformation_max) ||
        !LOC_MEMES_MODELES(range.zones, modele.GLOB_LOC_ZONES))
      continue;
    LOC_ECHANGER_TROUVES(modele, range);
    range.valide = false;
    std::vector<ZONE_CALCUL>().swap(range.zones);
    return;
  }
}

// Releases the current model, keeping the models kept.
void LOC_LIBERER_MODELE() {
  SectionModel& modele = section_model();
  LOC_RANGES().complet = false;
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

}  // namespace

void EFF_SECTION_CALCUL(GBD_SECT& section, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  SectionModel& modele = section_model();
  LOC_RANGER_MODELE(modele);
  LOC_LIBERER_MODELE();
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
  if (statut.code != 0) return;
  ModelesRanges& ranges = LOC_RANGES();
  ranges.complet = true;
  ranges.deformation_max = engine().PAR_DEFORMATION_MAX;
  LOC_REPRENDRE_MODELE(modele);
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
  LOC_LIBERER_MODELE();
  // The models kept go too, their storage with them.
  LOC_RANGES() = ModelesRanges();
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
