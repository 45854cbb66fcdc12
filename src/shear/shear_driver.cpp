// The shear calculation driver and the run's shear context.
#include "shear/shear_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/run_context.h"
#include "core/text.h"
#include "report/note_text.h"
#include "shear/morphology_drawing.h"
#include "shear/morphology_edition.h"
#include "shear/thin_wall_determination.h"

namespace kvo {
namespace {

ShearContext& contexte() {
  static ShearContext c;
  return c;
}

void reset_shear_context() { contexte() = ShearContext{}; }

const bool shear_registered = register_run_context("shear", &reset_shear_context);

// Walls at the edge of what a double holds (a thickness of 1e308) give
// characteristics and unit flows that are not numbers: the calculation
// stops before any of them is written. Values not given are left to the
// tables, which name them so.
void verifier_calculables(const CIS_CISAILLEMENT_SECTION& s) {
  const auto verifier = [](double valeur, std::string_view nom) {
    if (EST_RENSEIGNE_DOUBLE(valeur)) KVO_VERIFIER_CALCULABLE(valeur, nom);
  };
  for (const auto& [valeur, nom] :
       {std::pair{s.M_YCG, "Ycg"}, std::pair{s.M_ZCG, "Zcg"}, std::pair{s.M_ANGLE_PRINCIPAL, "Al"},
        std::pair{s.M_IY, "IY"}, std::pair{s.M_IZ, "IZ"}, std::pair{s.M_YCT, "Y centre torsion"},
        std::pair{s.M_ZCT, "Z centre torsion"}, std::pair{s.M_YCT_INITIAL, "Y centre torsion"},
        std::pair{s.M_ZCT_INITIAL, "Z centre torsion"}, std::pair{s.M_AY, "AY"}, std::pair{s.M_AZ, "AZ"},
        std::pair{s.M_KT, "Kt"}, std::pair{s.M_K0, "K0"}, std::pair{s.M_K1, "K1"}, std::pair{s.M_IW, "Iw"},
        std::pair{s.M_IPT, "Ipt"}})
    verifier(valeur, std::string("Cisaillement/Torsion - ") + nom);
  for (const CIS_PAROI& p : s.M_LES_PAROIS) {
    const std::string paroi = " de la paroi " + std::string(text::trim(fmt::edit_i(p.NUMERO_PAROI, 11)));
    for (const auto& [valeur, nom] : {std::pair{p.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE, "As ori."},
                                      std::pair{p.PT_POINT_FIN_PAROI->AIRE_SECTORIELLE_PRINCIPALE, "As ext."},
                                      std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, "Flux Y ori"},
                                      std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y, "Flux Y ext"},
                                      std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, "Flux Z ori"},
                                      std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, "Flux Z ext"},
                                      std::pair{p.FLUX_TORSION_UNITAIRE, "Flux torsion"},
                                      std::pair{p.CONTRAINTE_TOR_ANTISYME_UNITAIRE, "Tau 2"}})
      verifier(valeur, std::string("Cisaillement/Torsion - ") + nom + paroi);
  }
}

// The junction points a discretisation to the step would hold, counted as
// the discretisation counts them (its lengths already written into the set).
double points_apres_discretisation(CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas) {
  double n = VECTOR_NOMBRE(parois.M_POINTS_JONCTION);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_PAROIS); ++i)
    if (const auto* w = records::exact<CIS_PAROI>(parois.M_PAROIS.element(i)))
      n += CIS_NOMBRE_SEGMENTS_PAROI(parois, *w, pas) - 1.0;
  return n;
}

// Copies into the section object the junction points that walls use, in
// their order, and every wall re-aimed at their new positions. A point no
// wall names would leave its row of the systems empty.
void remplir_section(CIS_CISAILLEMENT_SECTION& section, const CIS_DEFINITION_SECTION_EN_PAROIS& parois) {
  const std::int32_t n_points = VECTOR_NOMBRE(parois.M_POINTS_JONCTION);
  std::vector<const CIS_PAROI*> murs;
  std::vector<std::int32_t> nouvelle_position(static_cast<std::size_t>(n_points) + 1, 0);
  for (std::int32_t j = 1; j <= VECTOR_NOMBRE(parois.M_PAROIS); ++j) {
    const auto* w = records::exact<CIS_PAROI>(parois.M_PAROIS.element(j));
    if (w == nullptr) continue;
    murs.push_back(w);
    for (std::int32_t p : {w->NUMERO_POINT_DEBUT_PAROI, w->NUMERO_POINT_FIN_PAROI})
      if (p >= 1 && p <= n_points) nouvelle_position[static_cast<std::size_t>(p)] = 1;
  }
  std::vector<const CIS_POINT_JONCTION_PAROIS*> points;
  for (std::int32_t i = 1; i <= n_points; ++i) {
    const auto* p = records::exact<CIS_POINT_JONCTION_PAROIS>(parois.M_POINTS_JONCTION.element(i));
    if (p == nullptr || nouvelle_position[static_cast<std::size_t>(i)] == 0) {
      nouvelle_position[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    points.push_back(p);
    nouvelle_position[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(points.size());
  }
  section.CIS_CREER_SECTION(static_cast<std::int32_t>(murs.size()), static_cast<std::int32_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    section.CIS_SET_POINT_JONCTION(static_cast<std::int32_t>(i + 1), *points[i]);
  for (std::size_t j = 0; j < murs.size(); ++j) {
    CIS_PAROI mur = *murs[j];
    mur.NUMERO_POINT_DEBUT_PAROI = nouvelle_position[static_cast<std::size_t>(mur.NUMERO_POINT_DEBUT_PAROI)];
    mur.NUMERO_POINT_FIN_PAROI = nouvelle_position[static_cast<std::size_t>(mur.NUMERO_POINT_FIN_PAROI)];
    section.CIS_SET_PAROI(static_cast<std::int32_t>(j + 1), mur);
  }
}

// A count of points as the message writes it, without leading blanks.
std::string nombre_points(double n) {
  const double plafond = 9.0e18;
  const std::string texte = fmt::edit_i(static_cast<std::int64_t>(n < plafond ? n : plafond), 20);
  return texte.substr(texte.find_first_not_of(' '));
}

// One result drawn once normal and once wide; the second is attempted even
// when the first file could not be opened.
void dessiner(const CIS_CISAILLEMENT_SECTION& section, std::string_view nom_section, std::int32_t code,
              std::string_view nom, bool& erreur) {
  section.CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(nom_section, code, nom, false, erreur);
  section.CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(nom_section, code, nom, true, erreur);
}

// The walls' systems could not be solved: a data fault, not an internal
// one. When the shear system failed and a wall is thicker than long (not a
// thin wall: its conductance swamps that of its neighbours, as a flange
// thickness of 1E15 mm did), that wall is named; otherwise the walls are
// too thin for their extent and the thinnest is named.
std::string message_non_resolue(const CIS_CISAILLEMENT_SECTION& section) {
  const auto entier = [](std::int32_t n) { return std::string(text::trim(fmt::edit_i(n, 11))); };
  const auto reel = [](double x) { return std::string(text::trim(fmt::edit_e(x, 11, 4))); };
  const auto paroi = [&](const CIS_PAROI& p) {
    return " : paroi " + entier(p.NUMERO_PAROI) + " (points " + entier(p.PT_POINT_DEBUT_PAROI->NUMERO_POINT) + " - " +
           entier(p.PT_POINT_FIN_PAROI->NUMERO_POINT) + "), epaisseur ";
  };
  const CIS_PAROI* epaisse =
      section.M_ECHEC_SYSTEME_CISAILLEMENT ? section.CIS_PAROI_PLUS_EPAISSE_QUE_LONGUE() : nullptr;
  if (epaisse != nullptr)
    return "Cisaillement/Torsion - Paroi d epaisseur superieure a sa longueur" + paroi(*epaisse) +
           reel(std::max(epaisse->EPAISSEUR_DEBUT_PAROI, epaisse->EPAISSEUR_FIN_PAROI)) + " m, longueur " +
           reel(epaisse->LONGUEUR_PAROI) + " m";
  std::string message = "Cisaillement/Torsion - Paroi d epaisseur trop faible";
  if (const CIS_PAROI* mince = section.CIS_PAROI_LA_PLUS_MINCE())
    message += paroi(*mince) + reel(std::min(mince->EPAISSEUR_DEBUT_PAROI, mince->EPAISSEUR_FIN_PAROI)) + " m";
  return message;
}

// The section computed a second time on its geometry as written, without a
// word, a note or a drawing; none when that geometry cannot be computed.
std::unique_ptr<CIS_CISAILLEMENT_SECTION> calculer_sur_ecrites(GeometrieEcrite& ecrite, double pas) {
  CIS_DEFINITION_SECTION_EN_PAROIS& parois = ecrite.parois;
  if (ecrite.morphologie != nullptr) {
    CIS_DEFINITION_SECTION_EN_PAROIS determinees;
    bool echec = false;
    CIS_DETERMINATION_PAROIS_MINCES(*ecrite.morphologie, determinees, echec);
    if (echec) return nullptr;
    CIS_FUSIONNER_PAROIS(parois, determinees);
  }
  CIS_DEFINITION_SECTION_EN_PAROIS discretisees;
  if (VECTOR_NOMBRE(parois.M_PAROIS) == 0 || !CIS_DISCRETISER_PAROIS(parois, pas, discretisees)) return nullptr;
  auto section = std::make_unique<CIS_CISAILLEMENT_SECTION>();
  remplir_section(*section, discretisees);
  bool non_connexe = false;
  if (!section->CIS_CALCUL_CISAILLEMENT_TORSION(non_connexe) || non_connexe) return nullptr;
  return section;
}

// The value of each characteristic, in the order the note prints them (that
// of caracteristiques_imprimees).
constexpr std::array<double CIS_CISAILLEMENT_SECTION::*, 16> VALEURS_IMPRIMEES = {
    &CIS_CISAILLEMENT_SECTION::M_YCG,
    &CIS_CISAILLEMENT_SECTION::M_ZCG,
    &CIS_CISAILLEMENT_SECTION::M_ANGLE_PRINCIPAL,
    &CIS_CISAILLEMENT_SECTION::M_IY,
    &CIS_CISAILLEMENT_SECTION::M_IZ,
    &CIS_CISAILLEMENT_SECTION::M_YCT,
    &CIS_CISAILLEMENT_SECTION::M_ZCT,
    &CIS_CISAILLEMENT_SECTION::M_YCT_INITIAL,
    &CIS_CISAILLEMENT_SECTION::M_ZCT_INITIAL,
    &CIS_CISAILLEMENT_SECTION::M_AY,
    &CIS_CISAILLEMENT_SECTION::M_AZ,
    &CIS_CISAILLEMENT_SECTION::M_KT,
    &CIS_CISAILLEMENT_SECTION::M_K0,
    &CIS_CISAILLEMENT_SECTION::M_K1,
    &CIS_CISAILLEMENT_SECTION::M_IW,
    &CIS_CISAILLEMENT_SECTION::M_IPT};

// A characteristic's value, none where it is not given.
std::optional<double> valeur_imprimee(const CIS_CISAILLEMENT_SECTION& section, std::size_t i) {
  if (i >= VALEURS_IMPRIMEES.size()) return std::nullopt;
  const double v = section.*VALEURS_IMPRIMEES[i];
  if (!EST_RENSEIGNE_DOUBLE(v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The warnings, for the notes, of each characteristic that the geometry as
// written prints otherwise (said on the console and in the error file);
// where that geometry cannot be computed, the warning that says so.
std::vector<std::string> comparer_aux_coordonnees_ecrites(const CIS_CISAILLEMENT_SECTION& section,
                                                          std::string_view nom_section,
                                                          GeometrieEcrite& ecrite, double pas) {
  static const std::vector<CoordonneeEcrite> aucune;
  const std::vector<CoordonneeEcrite>& coordonnees =
      ecrite.ecrites != nullptr ? *ecrite.ecrites : aucune;
  const std::string objet = " Section " +
                            std::string(text::trim_right(text::fixed(nom_section, 32))) +
                            ", caracteristiques cisaillement";
  const std::unique_ptr<CIS_CISAILLEMENT_SECTION> sur_ecrites = calculer_sur_ecrites(ecrite, pas);
  if (sur_ecrites == nullptr) {
    const std::string message =
        objet + " non comparees a la section ecrite : son calcul est impossible";
    KVO_MESSAGE_AVERTISSEMENT(message);
    return {"ATTENTION :" + message};
  }
  const auto lues = section.caracteristiques_imprimees();
  const auto ecrites = sur_ecrites->caracteristiques_imprimees();
  // Each figure compared by its values, beyond the noise of their
  // computation, not by its printed digits alone.
  std::vector<CaracteristiqueImprimee> comparees;
  for (std::size_t i = 0; i < lues.size() && i < ecrites.size(); ++i)
    comparees.push_back({lues[i].first, lues[i].second, ecrites[i].second,
                         valeur_imprimee(section, i), valeur_imprimee(*sur_ecrites, i)});
  return avertir_caracteristiques(objet, comparees, coordonnees);
}

}  // namespace

ShearContext& shear_context() { return contexte(); }

void CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(std::string_view nom_section, std::string_view titre,
                                                      CIS_MORPHOLOGIE_SECTION* morphologie,
                                                      CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas,
                                                      bool& erreur, GeometrieEcrite* ecrite) {
  erreur = false;
  // The calculation's own chapter of the note, so that its titles are
  // numbered under it rather than under the chapter before.
  UTL_02_ECRIRE_TITRE("Cisaillement Section : " + std::string(text::trim_right(text::fixed(nom_section, 32))), 2);
  CIS_DEFINITION_SECTION_EN_PAROIS determinees;
  CIS_DEFINITION_SECTION_EN_PAROIS discretisees;
  if (morphologie != nullptr) {
    bool echec_determination = false;
    CIS_DETERMINATION_PAROIS_MINCES(*morphologie, determinees, echec_determination);
    if (echec_determination) {
      CIS_DESSINER_MORPHOLOGIE_PAROIS(*morphologie, determinees, true, false, erreur);
      KVO_ERREUR_COMMANDE("Cisaillement/Torsion: determination des parois minces equivalentes impossible", erreur);
      return;
    }
    CIS_FUSIONNER_PAROIS(parois, determinees);
    CIS_EDITER_MORPHOLOGIE_PAROIS(*morphologie);
    CIS_DESSINER_MORPHOLOGIE_PAROIS(*morphologie, parois, false, false, erreur);
    CIS_DESSINER_MORPHOLOGIE_PAROIS(*morphologie, parois, false, true, erreur);
  }
  // The flag may already hold a drawing that could not be opened: the
  // calculation reports its own failures apart.
  if (VECTOR_NOMBRE(parois.M_PAROIS) == 0) {
    KVO_ERREUR_COMMANDE("Cisaillement/Torsion: La section doit comporter un contour ou une charpente exterieure",
                        erreur);
    return;
  }
  if (!CIS_DISCRETISER_PAROIS(parois, pas, discretisees)) {
    KVO_ERREUR_COMMANDE("Cisaillement/Torsion: discretisation trop fine : " +
                            nombre_points(points_apres_discretisation(parois, pas)) +
                            " points de jonction > 2000",
                        erreur);
    return;
  }
  CIS_CISAILLEMENT_SECTION& section = *contexte().section;
  remplir_section(section, discretisees);
  bool non_connexe = false;
  const bool resolue = section.CIS_CALCUL_CISAILLEMENT_TORSION(non_connexe);
  if (non_connexe) {
    KVO_ERREUR_COMMANDE("Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee",
                        erreur);
    return;
  }
  if (!resolue) {
    KVO_ERREUR_COMMANDE(message_non_resolue(section), erreur);
    return;
  }
  verifier_calculables(section);
  const std::vector<std::string> avertissements =
      ecrite != nullptr ? comparer_aux_coordonnees_ecrites(section, nom_section, *ecrite, pas)
                        : std::vector<std::string>{};
  section.CIS_EDITER_PAROIS_MINCES(nom_section);
  dessiner(section, nom_section, 6, "Epaisseurs_parois", erreur);
  section.CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES(titre, nom_section, avertissements);
  dessiner(section, nom_section, 7, "Aires_sectorielles_principales", erreur);
  dessiner(section, nom_section, 8, "Flux_torsion", erreur);
  dessiner(section, nom_section, 9, "FLUX_CISAILLEMENT_Y", erreur);
  dessiner(section, nom_section, 10, "FLUX_CISAILLEMENT_Z", erreur);
}

void CIS_CALCUL_CONTRAINTES_SOUS_CHARGEMENT(std::string_view nom_section, std::string_view titre, bool brut,
                                            double fy, double fz, double mx, bool& erreur) {
  CIS_CISAILLEMENT_SECTION& section = *contexte().section;
  section.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS(titre, brut, fy, fz, mx);
  dessiner(section, nom_section, 13, "Tau Maximal", erreur);
}

void CIS_DETRUIRE_CISAILLEMENT_SECTION() { contexte().section->CIS_DETRUIRE_SECTION(); }

}  // namespace kvo
