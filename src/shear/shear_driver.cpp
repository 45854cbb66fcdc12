// The shear calculation driver and the run's shear context.
#include "shear/shear_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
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
#include "shear/shear_stresses.h"
#include "shear/thin_wall_determination.h"

namespace kvo {
namespace {

ShearContext& contexte() {
  static ShearContext c;
  return c;
}

class SectionsSauf;

// The block's section computed on its geometry as written, kept for the
// stresses of its loadings with the coordinates that single precision
// changed, and the sections as written but for some of them (SectionsSauf);
// none where the section was not moved or its geometry as written could
// not be computed.
// The figures of the characteristics and of the walls' tables that the
// section as read prints as written (by their places), which a remedy
// must leave so, and the scales they are compared at.
struct FiguresJustes {
  std::vector<std::size_t> caracteristiques;
  bool parois = false;
  std::vector<std::size_t> grandeurs;
  double etendue = 0.0;
  double bruit = kBruitCalcul;
};

struct SectionEcriteGardee {
  std::unique_ptr<CIS_CISAILLEMENT_SECTION> section;
  std::shared_ptr<SectionsSauf> sauf;
  double bruit = kBruitCalcul;  // the noise of the tables' figures (GeometrieEcrite)
  FiguresJustes justes;
};

SectionEcriteGardee& ecrite_gardee() {
  static SectionEcriteGardee e;
  return e;
}

void reset_shear_context() {
  contexte() = ShearContext{};
  ecrite_gardee() = SectionEcriteGardee{};
}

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

// The section computed a second time on its geometry placed on the section
// given (as written, or as written but for some coordinates), without a
// word, a note or a drawing; none when that geometry cannot be computed.
std::unique_ptr<CIS_CISAILLEMENT_SECTION> calculer_sur(const GeometrieEcrite& ecrite, const SectionEcrite& placee,
                                                       double pas) {
  CIS_DEFINITION_SECTION_EN_PAROIS parois;
  std::optional<CIS_MORPHOLOGIE_SECTION> morphologie;
  ecrite.placer(placee, parois, morphologie);
  if (morphologie) {
    CIS_DEFINITION_SECTION_EN_PAROIS determinees;
    bool echec = false;
    CIS_DETERMINATION_PAROIS_MINCES(*morphologie, determinees, echec);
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

// The section computed as written but for some of the coordinates single
// precision changed (each word and value once), those left as read: a run
// in which only they are written without D. Each set of them is computed
// once, when first asked; none where it cannot be computed.
class SectionsSauf {
 public:
  SectionsSauf(const GeometrieEcrite& ecrite, double pas) : ecrite_(ecrite), pas_(pas) {
    for (const CoordonneeEcrite& c : ecrite.section->ecrites) {
      const bool vue = std::any_of(candidates_.begin(), candidates_.end(), [&](const CoordonneeEcrite& d) {
        return d.mot == c.mot && d.ecrite == c.ecrite;
      });
      if (!vue) candidates_.push_back(c);
    }
  }
  const std::vector<CoordonneeEcrite>& candidates() const { return candidates_; }
  // The section with the candidates marked left as read.
  const CIS_CISAILLEMENT_SECTION* sauf(const std::vector<bool>& lues) {
    const auto [it, nouvelle] = calculees_.try_emplace(lues);
    if (nouvelle) {
      std::vector<CoordonneeEcrite> coordonnees;
      for (std::size_t k = 0; k < candidates_.size() && k < lues.size(); ++k)
        if (lues[k]) coordonnees.push_back(candidates_[k]);
      it->second = calculer_sur(ecrite_, section_ecrite_sauf(*ecrite_.section, coordonnees), pas_);
    }
    return it->second.get();
  }
  // The section with the candidate k alone left as read.
  const CIS_CISAILLEMENT_SECTION* seule(std::size_t k) {
    std::vector<bool> lues(candidates_.size(), false);
    lues[k] = true;
    return sauf(lues);
  }

 private:
  GeometrieEcrite ecrite_;
  double pas_;
  std::vector<CoordonneeEcrite> candidates_;
  std::map<std::vector<bool>, std::unique_ptr<CIS_CISAILLEMENT_SECTION>> calculees_;
};

// How a figure, or the figures of a quantity, of a section as written but
// for some coordinates compare with the section as written: whether one
// prints otherwise by the rule, and by how much the figure moves.
struct Comparaison {
  bool differe = false;
  double ecart = 0.0;
};
using Comparer = std::function<Comparaison(const CIS_CISAILLEMENT_SECTION&)>;

// Whether a section as written but for some coordinates still prints as
// written every figure that the section as read prints so.
using Justes = std::function<bool(const CIS_CISAILLEMENT_SECTION&)>;

// The coordinates to write with D so that the figure prints as written (the
// sections' drawings' rule, coordonnees_a_ecrire): every one whose rounding
// alone, the others as written, moves it past the rule; then, while the
// section with those written and the others as read still prints it
// otherwise, or prints otherwise a figure the section as read prints as
// written (a symmetry of the section as read that writing some of its
// coordinates alone breaks), the one of the others that moves it most
// alone. Every one where a section cannot be computed. In the order read.
std::vector<CoordonneeEcrite> coordonnees_a_ecrire(SectionsSauf& sauf, const Comparer& comparer,
                                                   const Justes& justes) {
  const std::vector<CoordonneeEcrite>& candidates = sauf.candidates();
  const std::size_t n = candidates.size();
  std::vector<bool> nommee(n, false);
  std::vector<double> ecarts(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const CIS_CISAILLEMENT_SECTION* seule = sauf.seule(k);
    if (seule == nullptr) {
      nommee[k] = true;
      continue;
    }
    const Comparaison c = comparer(*seule);
    nommee[k] = c.differe;
    ecarts[k] = c.ecart;
  }
  for (;;) {
    std::vector<bool> restes(n, false);
    bool reste = false;
    for (std::size_t k = 0; k < n; ++k) {
      restes[k] = !nommee[k];
      reste = reste || restes[k];
    }
    if (!reste) break;
    const CIS_CISAILLEMENT_SECTION* apres = sauf.sauf(restes);
    if (apres != nullptr && !comparer(*apres).differe && justes(*apres)) break;
    std::size_t plus = n;
    for (std::size_t k = 0; k < n; ++k)
      if (!nommee[k] && (plus == n || ecarts[k] > ecarts[plus])) plus = k;
    if (apres == nullptr) {
      std::fill(nommee.begin(), nommee.end(), true);
      break;
    }
    nommee[plus] = true;
  }
  std::vector<CoordonneeEcrite> nommees;
  for (std::size_t k = 0; k < n; ++k)
    if (nommee[k]) nommees.push_back(candidates[k]);
  return nommees;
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

// A figure of a table of the note, on the section as read and as written:
// its name ("As ori. paroi 66"), its two values and, for each, the scale
// under which the note prints it 0 (that of its quantity on that section).
struct FigureTableau {
  std::string nom;
  double lue = 0.0;
  double ecrite = 0.0;
  double bruit_lue = 0.0;
  double bruit_ecrite = 0.0;
};

// One quantity of a table: the figures of its column, or of its two
// columns at both ends of the walls, and its symbol in the count of the
// other figures said with the worst ("As").
struct GrandeurTableau {
  std::string symbole;
  std::vector<FigureTableau> figures;
  double echelle_min = 0.0;  // the scale of a quantity that is part of a larger one
};

// A value as the note takes it: 0 within the noise of its quantity.
double sans_bruit(double valeur, double bruit) {
  return EST_RENSEIGNE_DOUBLE(valeur) ? fmt::without_noise(valeur, bruit) : valeur;
}

// The figures of a quantity that the section as written prints otherwise:
// the one that differs most, with its count. A figure differs only where it
// prints otherwise and its values differ by more than the noise (a part,
// bruit) of the scale of its quantity, the largest of its values over the
// table on either section: a figure near 0 in a column of larger ones (a
// sectorial area where it changes sign) flips a digit of its own on a
// change far below the noise of its quantity.
struct FiguresDifferentes {
  std::optional<CaracteristiqueImprimee> pire;
  double ecart = -1.0;  // the values' difference of the worst (infinite where one is not given)
  std::int32_t nombre = 0;
};

FiguresDifferentes figures_differentes(const GrandeurTableau& grandeur, double bruit) {
  double echelle = grandeur.echelle_min;
  for (const FigureTableau& f : grandeur.figures)
    for (const double v : {sans_bruit(f.lue, f.bruit_lue), sans_bruit(f.ecrite, f.bruit_ecrite)})
      if (EST_RENSEIGNE_DOUBLE(v) && std::isfinite(v)) echelle = std::max(echelle, std::abs(v));
  FiguresDifferentes r;
  for (const FigureTableau& f : grandeur.figures) {
    const double a = sans_bruit(f.lue, f.bruit_lue);
    const double b = sans_bruit(f.ecrite, f.bruit_ecrite);
    const bool donnees = EST_RENSEIGNE_DOUBLE(a) && EST_RENSEIGNE_DOUBLE(b);
    if (donnees && !(std::abs(a - b) > bruit * echelle)) continue;
    const double ecart = donnees ? std::abs(a - b) : std::numeric_limits<double>::infinity();
    const auto imprimee = [](double v, double bruit) {
      return std::string(text::trim(CIS_CISAILLEMENT_SECTION::texte_valeur(v, bruit)));
    };
    CaracteristiqueImprimee c{f.nom, imprimee(f.lue, f.bruit_lue),
                              imprimee(f.ecrite, f.bruit_ecrite),
                              donnees ? std::optional<double>(a) : std::nullopt,
                              donnees ? std::optional<double>(b) : std::nullopt};
    c.bruit = bruit;
    // Printed alike: the note is the same.
    if (!figure_differe(c)) continue;
    ++r.nombre;
    if (ecart > r.ecart) {
      r.ecart = ecart;
      r.pire = std::move(c);
    }
  }
  return r;
}

// The warning, without its "ATTENTION :", of the figure of a quantity that
// the section as written prints otherwise by most, naming the coordinates
// to write with D, with the count of the others; empty when none does.
std::string message_grandeur(std::string_view objet, const FiguresDifferentes& differentes,
                             std::string_view symbole, const std::vector<CoordonneeEcrite>& nommees) {
  if (!differentes.pire) return {};
  std::string message = message_caracteristique_nommant(objet, *differentes.pire, nommees);
  if (differentes.nombre > 1)
    message += " (et " + std::to_string(differentes.nombre - 1) +
               (differentes.nombre > 2 ? " autres valeurs de " : " autre valeur de ") + std::string(symbole) +
               ")";
  return message;
}

// The quantities of the tables of sectorial areas and of unit flows, wall
// by wall, each figure with the scale the note zeroes it under on its
// section; none when the two sections have not the same walls.
std::vector<GrandeurTableau> grandeurs_parois(const CIS_CISAILLEMENT_SECTION& lue,
                                              const CIS_CISAILLEMENT_SECTION& ecrite) {
  if (lue.M_LES_PAROIS.size() != ecrite.M_LES_PAROIS.size()) return {};
  // The scales of the note's tables: the square of the extent for the
  // sectorial areas; the largest value, at least the inverse power of the
  // extent, for the unit flows (1/m), the torsion flow (1/m2) and the
  // antisymmetric stress (1/m3).
  struct Echelles {
    double aire, flux_y, flux_z, torsion, tau;
  };
  const auto echelles = [](const CIS_CISAILLEMENT_SECTION& s) {
    double flux_y = 0.0, flux_z = 0.0, torsion = 0.0, tau = 0.0;
    const auto plus_grand = [](double m, double v) {
      return EST_RENSEIGNE_DOUBLE(v) && std::isfinite(v) ? std::max(m, std::abs(v)) : m;
    };
    for (const CIS_PAROI& p : s.M_LES_PAROIS) {
      flux_y = plus_grand(plus_grand(flux_y, p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y),
                          p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y);
      flux_z = plus_grand(plus_grand(flux_z, p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z),
                          p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z);
      torsion = plus_grand(torsion, p.FLUX_TORSION_UNITAIRE);
      tau = plus_grand(tau, p.CONTRAINTE_TOR_ANTISYME_UNITAIRE);
    }
    const double r = s.rayon();
    return Echelles{r * r, s.echelle(flux_y, -1), s.echelle(flux_z, -1), s.echelle(torsion, -2),
                    s.echelle(tau, -3)};
  };
  const Echelles el = echelles(lue);
  const Echelles ee = echelles(ecrite);
  std::vector<GrandeurTableau> grandeurs{
      {"As", {}}, {"Flux Y", {}}, {"Flux Z", {}}, {"Flux torsion", {}}, {"Tau 2", {}}};
  for (std::size_t i = 0; i < lue.M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& a = lue.M_LES_PAROIS[i];
    const CIS_PAROI& b = ecrite.M_LES_PAROIS[i];
    const std::string paroi = " paroi " + std::string(text::trim(fmt::edit_i(a.NUMERO_PAROI, 11)));
    grandeurs[0].figures.push_back(
        {"As ori." + paroi, a.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE,
         b.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE, el.aire, ee.aire});
    grandeurs[0].figures.push_back(
        {"As ext." + paroi, a.PT_POINT_FIN_PAROI->AIRE_SECTORIELLE_PRINCIPALE,
         b.PT_POINT_FIN_PAROI->AIRE_SECTORIELLE_PRINCIPALE, el.aire, ee.aire});
    grandeurs[1].figures.push_back({"Flux Y ori" + paroi, a.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y,
                                    b.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, el.flux_y, ee.flux_y});
    grandeurs[1].figures.push_back({"Flux Y ext" + paroi, a.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y,
                                    b.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y, el.flux_y, ee.flux_y});
    grandeurs[2].figures.push_back({"Flux Z ori" + paroi, a.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z,
                                    b.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, el.flux_z, ee.flux_z});
    grandeurs[2].figures.push_back({"Flux Z ext" + paroi, a.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z,
                                    b.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, el.flux_z, ee.flux_z});
    grandeurs[3].figures.push_back({"Flux torsion" + paroi, a.FLUX_TORSION_UNITAIRE,
                                    b.FLUX_TORSION_UNITAIRE, el.torsion, ee.torsion});
    grandeurs[4].figures.push_back({"Tau 2" + paroi, a.CONTRAINTE_TOR_ANTISYME_UNITAIRE,
                                    b.CONTRAINTE_TOR_ANTISYME_UNITAIRE, el.tau, ee.tau});
  }
  return grandeurs;
}

// Each printed characteristic of the section read and of the section as
// written, compared by its values, beyond the noise of their computation,
// not by its printed digits alone. Its scale: the section's extent
// (etendue) for a position (the centroid, the torsion centre), the
// inertias for the principal angle, its own size otherwise.
std::vector<CaracteristiqueImprimee> comparer_caracteristiques(const CIS_CISAILLEMENT_SECTION& lue,
                                                               const CIS_CISAILLEMENT_SECTION& ecrite,
                                                               double etendue) {
  const auto lues = lue.caracteristiques_imprimees();
  const auto ecrites = ecrite.caracteristiques_imprimees();
  static constexpr std::array<char, 9> AXES{'Y', 'Z', '\0', '\0', '\0', 'Y', 'Z', 'Y', 'Z'};
  static constexpr std::size_t ANGLE = 2;
  std::vector<CaracteristiqueImprimee> comparees;
  for (std::size_t i = 0; i < lues.size() && i < ecrites.size(); ++i) {
    const char axe = i < AXES.size() ? AXES[i] : '\0';
    comparees.push_back({lues[i].first, lues[i].second, ecrites[i].second, valeur_imprimee(lue, i),
                         valeur_imprimee(ecrite, i), axe != '\0' ? etendue : 0.0, axe, true});
  }
  if (ANGLE < comparees.size())
    poser_angle_principal(comparees[ANGLE], {lue.M_IY, lue.M_IZ}, {ecrite.M_IY, ecrite.M_IZ});
  return comparees;
}

// How far a figure compared moves: its values' difference, infinite where
// one is not given.
double ecart_de(const CaracteristiqueImprimee& c) {
  if (!c.lue || !c.ecrite) return std::numeric_limits<double>::infinity();
  return std::fabs(*c.lue - *c.ecrite);
}

// The number of walls of a section, as a figure.
double nombre_parois(const CIS_CISAILLEMENT_SECTION& s) { return static_cast<double>(s.M_LES_PAROIS.size()); }

CaracteristiqueImprimee comparer_nombre_parois(const CIS_CISAILLEMENT_SECTION& lue,
                                               const CIS_CISAILLEMENT_SECTION& ecrite) {
  const auto texte = [](double n) {
    return std::string(text::trim(fmt::edit_i(static_cast<std::int64_t>(n), 11)));
  };
  return {"Nombre de parois", texte(nombre_parois(lue)), texte(nombre_parois(ecrite)), nombre_parois(lue),
          nombre_parois(ecrite)};
}

// Whether the section (as written but for some coordinates) still prints
// as written each figure the section as read prints so.
bool restent_justes(const FiguresJustes& justes, const CIS_CISAILLEMENT_SECTION& s,
                    const CIS_CISAILLEMENT_SECTION& sur) {
  if (!justes.caracteristiques.empty()) {
    const std::vector<CaracteristiqueImprimee> c = comparer_caracteristiques(s, sur, justes.etendue);
    for (const std::size_t j : justes.caracteristiques)
      if (j >= c.size() || figure_differe(c[j])) return false;
  }
  if (justes.parois && s.M_LES_PAROIS.size() != sur.M_LES_PAROIS.size()) return false;
  if (!justes.grandeurs.empty()) {
    const std::vector<GrandeurTableau> g = grandeurs_parois(s, sur);
    for (const std::size_t k : justes.grandeurs)
      if (k >= g.size() || figures_differentes(g[k], justes.bruit).nombre > 0) return false;
  }
  return true;
}

// Warns (console and error file) of each message made, and returns it for
// the notes.
void avertir(const std::string& message, std::vector<std::string>& avertissements) {
  if (message.empty()) return;
  KVO_MESSAGE_AVERTISSEMENT(message);
  avertissements.push_back("ATTENTION :" + message);
}

// The warnings, for the notes, of each characteristic that the geometry as
// written prints otherwise (said on the console and in the error file),
// each naming the coordinates to write with D so that it prints as
// written; where that geometry cannot be computed, the warning that says
// so.
std::vector<std::string> comparer_aux_coordonnees_ecrites(const CIS_CISAILLEMENT_SECTION& section,
                                                          std::string_view nom_section,
                                                          const GeometrieEcrite& ecrite, double pas) {
  const std::string objet = " Section " +
                            std::string(text::trim_right(text::fixed(nom_section, 32))) +
                            ", caracteristiques cisaillement";
  std::unique_ptr<CIS_CISAILLEMENT_SECTION> sur_ecrites = calculer_sur(ecrite, *ecrite.section, pas);
  if (sur_ecrites == nullptr) {
    const std::string message =
        objet + " non comparees a la section ecrite : son calcul est impossible";
    KVO_MESSAGE_AVERTISSEMENT(message);
    return {"ATTENTION :" + message};
  }
  const CIS_CISAILLEMENT_SECTION& sur = *sur_ecrites;
  auto sauf = std::make_shared<SectionsSauf>(ecrite, pas);
  std::vector<std::string> avertissements;
  const std::vector<CaracteristiqueImprimee> comparees = comparer_caracteristiques(section, sur, ecrite.etendue);
  const std::vector<GrandeurTableau> grandeurs = grandeurs_parois(section, sur);
  std::vector<FiguresDifferentes> differentes;
  FiguresJustes justes{{}, section.M_LES_PAROIS.size() == sur.M_LES_PAROIS.size(), {}, ecrite.etendue, ecrite.bruit};
  for (std::size_t i = 0; i < comparees.size(); ++i)
    if (!figure_differe(comparees[i])) justes.caracteristiques.push_back(i);
  for (std::size_t g = 0; g < grandeurs.size(); ++g) {
    differentes.push_back(figures_differentes(grandeurs[g], ecrite.bruit));
    if (!differentes.back().pire) justes.grandeurs.push_back(g);
  }
  const Justes tiennent = [&](const CIS_CISAILLEMENT_SECTION& s) { return restent_justes(justes, s, sur); };
  for (std::size_t i = 0; i < comparees.size(); ++i) {
    if (!figure_differe(comparees[i])) continue;
    const std::vector<CoordonneeEcrite> nommees =
        coordonnees_a_ecrire(*sauf, [&](const CIS_CISAILLEMENT_SECTION& s) {
          const std::vector<CaracteristiqueImprimee> c = comparer_caracteristiques(s, sur, ecrite.etendue);
          return i < c.size() ? Comparaison{figure_differe(c[i]), ecart_de(c[i])} : Comparaison{true, 0.0};
        }, tiennent);
    avertir(message_caracteristique_nommant(objet, comparees[i], nommees), avertissements);
  }
  // The tables of the walls, quantity by quantity; walls that single
  // precision cut otherwise are said as such.
  if (section.M_LES_PAROIS.size() != sur.M_LES_PAROIS.size()) {
    const std::vector<CoordonneeEcrite> nommees =
        coordonnees_a_ecrire(*sauf, [&](const CIS_CISAILLEMENT_SECTION& s) {
          const CaracteristiqueImprimee c = comparer_nombre_parois(s, sur);
          return Comparaison{figure_differe(c), ecart_de(c)};
        }, tiennent);
    avertir(message_caracteristique_nommant(objet, comparer_nombre_parois(section, sur), nommees), avertissements);
  }
  for (std::size_t g = 0; g < grandeurs.size(); ++g) {
    if (!differentes[g].pire) continue;
    const std::vector<CoordonneeEcrite> nommees =
        coordonnees_a_ecrire(*sauf, [&](const CIS_CISAILLEMENT_SECTION& s) {
          const std::vector<GrandeurTableau> autres = grandeurs_parois(s, sur);
          if (g >= autres.size()) return Comparaison{true, std::numeric_limits<double>::infinity()};
          const FiguresDifferentes d = figures_differentes(autres[g], ecrite.bruit);
          return Comparaison{d.nombre > 0, std::max(d.ecart, 0.0)};
        }, tiennent);
    avertir(message_grandeur(objet, differentes[g], grandeurs[g].symbole, nommees), avertissements);
  }
  ecrite_gardee() = SectionEcriteGardee{std::move(sur_ecrites), std::move(sauf), ecrite.bruit, std::move(justes)};
  return avertissements;
}

// The stresses of every wall under one load set, as the note's chapter
// computes them (the same loads, torque and noise): mean stresses at both
// ends, antisymmetric stress, largest stresses at both ends; and the
// largest stress, the scale under which the note prints a stress 0.
struct ContraintesParois {
  std::vector<std::array<double, 5>> parois;
  double maximum = 0.0;
};

ContraintesParois contraintes_parois(const CIS_CISAILLEMENT_SECTION& s, bool brut, const std::array<double, 3>& e) {
  const EffortsDeCalcul calcul = efforts_de_calcul(s, brut, e[0], e[1], e[2]);
  ContraintesParois r;
  for (const CIS_PAROI& p : s.M_LES_PAROIS) {
    r.parois.push_back(contraintes_paroi(p, calcul.fy, calcul.fz, calcul.cc));
    r.maximum = std::max({r.maximum, r.parois.back()[3], r.parois.back()[4]});
  }
  return r;
}

// The stresses' quantities of a section under its effort against those of
// the section as written under the effort as written, at the scale of the
// largest stress; none when the two have not the same walls.
std::vector<GrandeurTableau> grandeurs_contraintes(const CIS_CISAILLEMENT_SECTION& section,
                                                   const ContraintesParois& lues, const ContraintesParois& ecrites) {
  if (lues.parois.size() != ecrites.parois.size() || lues.parois.size() != section.M_LES_PAROIS.size()) return {};
  const double echelle = std::max(lues.maximum, ecrites.maximum);
  std::vector<GrandeurTableau> grandeurs{
      {"tau moyen", {}, echelle}, {"tau antisymetrique", {}, echelle}, {"tau max", {}, echelle}};
  static constexpr std::array<std::pair<std::size_t, const char*>, 5> COLONNES{
      {{0, "tau moyen ori."},
       {0, "tau moyen ext."},
       {1, "tau antisymetrique"},
       {2, "tau max(**) ori."},
       {2, "tau max(**) ext."}}};
  for (std::size_t i = 0; i < lues.parois.size(); ++i) {
    const std::string paroi =
        " paroi " + std::string(text::trim(fmt::edit_i(section.M_LES_PAROIS[i].NUMERO_PAROI, 11)));
    for (std::size_t k = 0; k < COLONNES.size(); ++k)
      grandeurs[COLONNES[k].first].figures.push_back({COLONNES[k].second + paroi, lues.parois[i][k],
                                                      ecrites.parois[i][k], lues.maximum,
                                                      ecrites.maximum});
  }
  return grandeurs;
}

// The warnings, for the notes, of the stresses of a load set that the
// section as written prints otherwise (said on the console and in the
// error file), quantity by quantity, at the scale of the largest stress,
// each naming the coordinates to write with D so that it prints as written
// (the section as written but for them under the effort as written).
std::vector<std::string> comparer_contraintes_ecrites(const CIS_CISAILLEMENT_SECTION& section,
                                                      std::string_view nom_section,
                                                      std::string_view titre, bool brut,
                                                      const std::array<double, 3>& lu,
                                                      const std::array<double, 3>& ecrit) {
  const SectionEcriteGardee& gardee = ecrite_gardee();
  if (gardee.section == nullptr ||
      gardee.section->M_LES_PAROIS.size() != section.M_LES_PAROIS.size())
    return {};
  // The section as read under the effort as read, the section as written
  // under the effort as written: the study a run with D makes.
  const ContraintesParois ecrites = contraintes_parois(*gardee.section, brut, ecrit);
  const std::vector<GrandeurTableau> grandeurs =
      grandeurs_contraintes(section, contraintes_parois(section, brut, lu), ecrites);
  const std::string objet = " Section " +
                            std::string(text::trim_right(text::fixed(nom_section, 32))) +
                            ", contraintes de cisaillement sous " + std::string(text::trim(titre));
  std::vector<std::string> avertissements;
  std::vector<std::size_t> contraintes_justes;
  for (std::size_t g = 0; g < grandeurs.size(); ++g)
    if (!figures_differentes(grandeurs[g], gardee.bruit).pire) contraintes_justes.push_back(g);
  // A remedy leaves as written the characteristics, tables and stresses
  // the section as read prints so.
  const Justes tiennent = [&](const CIS_CISAILLEMENT_SECTION& s) {
    if (!restent_justes(gardee.justes, s, *gardee.section)) return false;
    if (contraintes_justes.empty()) return true;
    const std::vector<GrandeurTableau> autres = grandeurs_contraintes(s, contraintes_parois(s, brut, ecrit), ecrites);
    for (const std::size_t k : contraintes_justes)
      if (k >= autres.size() || figures_differentes(autres[k], gardee.bruit).nombre > 0) return false;
    return true;
  };
  for (std::size_t g = 0; g < grandeurs.size(); ++g) {
    const FiguresDifferentes differentes = figures_differentes(grandeurs[g], gardee.bruit);
    if (!differentes.pire) continue;
    const std::vector<CoordonneeEcrite> nommees =
        coordonnees_a_ecrire(*gardee.sauf, [&](const CIS_CISAILLEMENT_SECTION& s) {
          const std::vector<GrandeurTableau> autres =
              grandeurs_contraintes(s, contraintes_parois(s, brut, ecrit), ecrites);
          if (g >= autres.size()) return Comparaison{true, std::numeric_limits<double>::infinity()};
          const FiguresDifferentes d = figures_differentes(autres[g], gardee.bruit);
          return Comparaison{d.nombre > 0, std::max(d.ecart, 0.0)};
        }, tiennent);
    avertir(message_grandeur(objet, differentes, grandeurs[g].symbole, nommees), avertissements);
  }
  return avertissements;
}

}  // namespace

ShearContext& shear_context() { return contexte(); }

void CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(std::string_view nom_section, std::string_view titre,
                                                      CIS_MORPHOLOGIE_SECTION* morphologie,
                                                      CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas,
                                                      bool& erreur, GeometrieEcrite* ecrite) {
  erreur = false;
  ecrite_gardee() = SectionEcriteGardee{};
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
                                            double fy, double fz, double mx, bool& erreur,
                                            const std::array<double, 3>* efforts_ecrits) {
  CIS_CISAILLEMENT_SECTION& section = *contexte().section;
  section.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS(titre, brut, fy, fz, mx);
  const std::array<double, 3> ecrits = efforts_ecrits != nullptr ? *efforts_ecrits : std::array<double, 3>{fy, fz, mx};
  for (const std::string& avertissement :
       comparer_contraintes_ecrites(section, nom_section, titre, brut, {fy, fz, mx}, ecrits))
    UTL_02_ECRIRE_AVERTISSEMENT(avertissement);
  dessiner(section, nom_section, 13, "Tau Maximal", erreur);
}

void CIS_DETRUIRE_CISAILLEMENT_SECTION() {
  contexte().section->CIS_DETRUIRE_SECTION();
  ecrite_gardee() = SectionEcriteGardee{};
}

}  // namespace kvo
