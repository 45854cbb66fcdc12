#include "checks/interaction_display.h"

#include "checks/calculation_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "checks/checks_settings.h"
#include "checks/polygon.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/point_records.h"
#include "core/text.h"
#include "engine/interface/calculation_interface.h"
#include "engine/interface/engine_status.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"
#include "protocol/protocol_context.h"
#include "report/drawing_file.h"
#include "report/note_bullets.h"
#include "report/note_tables.h"
#include "report/note_text.h"
#include "report/note_types.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_graph.h"
#include "report/svg_lines.h"
#include "report/svg_series.h"
#include "report/svg_state.h"
#include "report/svg_text.h"
#include "sections/shear_contours.h"
#include "zones/zone.h"

namespace kvo {
namespace {

constexpr std::int32_t NOMBRE_POINTS = 100;
constexpr double PLUS_GRAND = std::numeric_limits<double>::max();
constexpr std::size_t LARGEUR_TITRE = 80;
constexpr std::size_t LARGEUR_SOUCHE = 2048;
// A failing effort is a red cross, a passing one a green diamond: the two
// differ by their shape as well as their colour (greyscale prints, colour
// blindness).
const Colour ROUGE{210, 0, 0};
const Colour VERT{0, 110, 0};
constexpr double LARGEUR_CROIX = 3.0;
constexpr double LARGEUR_LOSANGE = 2.0;
// The ratio of an effort outside the boundary that has none on an axis.
constexpr double RATIO_SANS_VALEUR = 1000.0;
// Height in pixels of the band of one legend entry below a graph.
constexpr std::int32_t HAUTEUR_PAR_NOM = 30;
// Room in pixels that a tag needs at a browser's default font (16 pixels):
// per character to the right of its anchor, above and below its base line,
// each with some to spare.
constexpr double LARGEUR_CARACTERE_ETIQUETTE = 11.0;
constexpr double HAUTEUR_ETIQUETTE = 16.0;
constexpr double DESCENTE_ETIQUETTE = 5.0;
// Rounds of the frame of a diagram at most.
constexpr std::int32_t NOMBRE_TOURS_CADRE = 10;

std::string sans_blancs(std::string_view s) { return std::string(text::trim_right(s)); }

// Extents in y and z of the first top-level contour of the section; false
// when the section has none.
bool etendues_contour(std::string_view nom_section, double& etendue_y, double& etendue_z) {
  double y_min = PLUS_GRAND, y_max = -PLUS_GRAND, z_min = PLUS_GRAND, z_max = -PLUS_GRAND;
  const KVO_ZONE* contour = KVO_GET_PT_CONTOUR_EXTERNE(nom_section);
  if (contour == nullptr) return false;
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(contour->m_les_points); ++k) {
    const auto* p = records::exact<KVO_POINT>(contour->m_les_points.element(k));
    if (p == nullptr) continue;
    y_min = std::min(y_min, p->m_le_y);
    y_max = std::max(y_max, p->m_le_y);
    z_min = std::min(z_min, p->m_le_z);
    z_max = std::max(z_max, p->m_le_z);
  }
  etendue_y = y_max - y_min;
  etendue_z = z_max - z_min;
  return true;
}

// The warning of a section without contour, whose diagram's ordinates are
// not scaled by the section's extent.
std::string avertissement_sans_contour(std::string_view nom_section) {
  return "Section " + sans_blancs(nom_section) +
         " : aucun contour n est defini, les distances au diagramme d interactions sont calculees sans mise a "
         "l echelle";
}

// The margin to the nearer of the crossings found; the largest double when
// there is none.
double marge(const std::array<double, 2>& t, const std::array<bool, 2>& trouve) {
  double d = PLUS_GRAND;
  for (std::size_t k = 0; k < 2; ++k)
    if (trouve[k]) d = std::min(d, std::fabs(t[k]));
  return d;
}

double ratio(double e, double d, std::int32_t marque) {
  const double ecart = std::fabs(e) - d;
  if (ecart != 0.0) {
    double r = std::fabs(e) / ecart;
    if (marque != 0 && (e == 0.0 || d > 1e42 || ecart < 0.0)) r = RATIO_SANS_VALEUR;
    return r;
  }
  if (e == 0.0) return 1.0;
  return marque != 0 ? PLUS_GRAND : -PLUS_GRAND;
}

std::string cellule(std::string_view s) { return std::string(text::trim(s)); }

struct EnTetesMarges {
  std::string_view marge_ordonnee, ratio_ordonnee, marge_abscisse, ratio_abscisse;
};

EnTetesMarges en_tetes_marges(std::string_view composante_fixee) {
  if (text::same(composante_fixee, "N"))
    return {"effort normal MZ -> rupture (MN.m)", "Ratio MZ", "moment MY -> rupture (MN.m)", "Ratio MY"};
  if (text::same(composante_fixee, "MY"))
    return {"effort normal N -> rupture (MN)", "Ratio N", "effort normal MZ -> rupture (MN.m)", "Ratio MZ"};
  return {"effort normal N -> rupture (MN)", "Ratio N", "moment MY -> rupture (MN.m)", "Ratio MY"};
}

// One effort to place: its label, components and mark.
struct EffortPlace {
  std::string libelle;
  std::array<double, 3> efforts{};
  std::int32_t marque = 0;
};

std::vector<EffortPlace> efforts_a_placer(std::span<const KVO_EFFORT> liste_1,
                                          std::optional<std::span<const KVO_EFFORT>> liste_2) {
  std::vector<EffortPlace> out;
  const bool combiner = liste_2.has_value() && !liste_2->empty();
  for (const KVO_EFFORT& e1 : liste_1) {
    if (!combiner) {
      out.push_back({text::cut(text::trim(e1.m_le_titre), LARGEUR_TITRE),
                     {e1.m_le_n, e1.m_le_my, e1.m_le_mz},
                     KVO_MARQUE_NON_JUSTIFIE(e1)});
      continue;
    }
    for (const KVO_EFFORT& e2 : *liste_2) {
      out.push_back({text::cut(std::string(text::trim(e1.m_le_titre)) + "+" + std::string(text::trim(e2.m_le_titre)),
                               LARGEUR_TITRE),
                     {e1.m_le_n + e2.m_le_n, e1.m_le_my + e2.m_le_my, e1.m_le_mz + e2.m_le_mz},
                     KVO_MARQUE_NON_JUSTIFIE(e2)});
    }
  }
  return out;
}

// The graph of the boundary in the frame given: grid, axes with their
// captions (first 5 characters), the closed boundary as one curve whose
// legend is the title; the document is left open for the efforts. taille
// receives the size the note reserves for it.
void ecrire_graphe(const SvgTable& graphe, const CadreGraphe& cadre, std::string_view titre,
                   const PlanInteraction& plan, std::array<std::int32_t, 2>& taille) {
  const std::vector<std::string> noms = {std::string(titre)};
  const std::int32_t bande = HAUTEUR_PAR_NOM * static_cast<std::int32_t>(noms.size());
  taille = {cadre.taille[0] + 20, cadre.taille[1] + 20 + bande};
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  UTL_04_INITIALISE_SVG(cadre.taille, cadre.bornes_x, cadre.bornes_y, cadre.pas_x, cadre.pas_y, true, true, bande,
                        true, true, text::trim_right(cadre.format_x), text::trim_right(cadre.format_y),
                        text::trim_right(text::fixed(plan.libelle_abscisse, 5)),
                        text::trim_right(text::fixed(plan.libelle_ordonnee, 5)));
  UTL_04_ENTETE_SVG(COULEUR_BLANC);
  std::vector<Colour> couleurs;
  UTL_04_COULEURS_GRAPHE_SVG(static_cast<std::int32_t>(noms.size()), couleurs);
  UTL_04_CREER_SERIE_SVG(graphe, &noms, &couleurs);
}

// The corners that a placed effort needs inside the frame, in world units,
// at the scale of the frame (pixels per unit along x and y): its cross, and
// the box of its tag, written from the cross's upper right corner.
std::array<std::array<double, 2>, 4> coins_marque(const MarquePlacee& m, const std::array<double, 2>& demi_croix,
                                                  double pixels_x, double pixels_y) {
  const double largeur = LARGEUR_CARACTERE_ETIQUETTE * static_cast<double>(m.etiquette.size()) / pixels_x;
  const double base = m.y + demi_croix[1];
  return {{{m.x - demi_croix[0], m.y - demi_croix[1]},
           {m.x + demi_croix[0], m.y + demi_croix[1]},
           {m.x + demi_croix[0] + largeur, base + HAUTEUR_ETIQUETTE / pixels_y},
           {m.x + demi_croix[0], base - DESCENTE_ETIQUETTE / pixels_y}}};
}

// The efforts drawn at one point: one tag naming them all ("E2, E4"), and
// whether any of them passes or fails.
struct GroupeMarques {
  MarquePlacee marque;
  bool justifie = false;
  bool non_justifie = false;
};

// The marks gathered by point: efforts of the same components (identical
// combinations) share one tag instead of tags written over each other.
std::vector<GroupeMarques> grouper_marques(const std::vector<MarquePlacee>& marques,
                                           const std::vector<EffortPlace>& places) {
  std::vector<GroupeMarques> groupes;
  for (std::size_t i = 0; i < marques.size(); ++i) {
    const MarquePlacee& m = marques[i];
    const bool echec = places[i].marque != 0;
    auto g = std::find_if(groupes.begin(), groupes.end(),
                          [&m](const GroupeMarques& h) { return h.marque.x == m.x && h.marque.y == m.y; });
    if (g == groupes.end()) {
      groupes.push_back({m, !echec, echec});
      continue;
    }
    g->marque.etiquette += ", " + m.etiquette;
    g->justifie = g->justifie || !echec;
    g->non_justifie = g->non_justifie || echec;
  }
  return groupes;
}

// The mark of a point: a cross for an effort not justified, a diamond for a
// justified one (both when the point holds both), with its tag.
void dessiner_groupe(const GroupeMarques& g, double dx, double dy) {
  const MarquePlacee& m = g.marque;
  if (g.justifie) {
    UTL_04_CREER_LIGNE_SVG({m.x - dx, m.y}, {m.x, m.y + dy}, VERT, LARGEUR_LOSANGE);
    UTL_04_CREER_LIGNE_SVG({m.x, m.y + dy}, {m.x + dx, m.y}, VERT, LARGEUR_LOSANGE);
    UTL_04_CREER_LIGNE_SVG({m.x + dx, m.y}, {m.x, m.y - dy}, VERT, LARGEUR_LOSANGE);
    UTL_04_CREER_LIGNE_SVG({m.x, m.y - dy}, {m.x - dx, m.y}, VERT, LARGEUR_LOSANGE);
  }
  if (g.non_justifie) {
    UTL_04_CREER_LIGNE_SVG({m.x - dx, m.y - dy}, {m.x + dx, m.y + dy}, ROUGE, LARGEUR_CROIX);
    UTL_04_CREER_LIGNE_SVG({m.x + dx, m.y - dy}, {m.x - dx, m.y + dy}, ROUGE, LARGEUR_CROIX);
  }
  UTL_04_ECRIRE_TEXTE_SVG(m.etiquette, {m.x, m.y}, {dx, -dy}, std::nullopt, g.non_justifie ? ROUGE : VERT);
}

bool dans_cadre(const std::array<double, 2>& point, const CadreGraphe& cadre) {
  return point[0] >= cadre.bornes_x[0] && point[0] <= cadre.bornes_x[1] && point[1] >= cadre.bornes_y[0] &&
         point[1] <= cadre.bornes_y[1];
}

}  // namespace

PlanInteraction KVO_PLAN_INTERACTION(std::string_view composante_fixee) {
  struct Ligne {
    std::string_view fixe;
    std::int32_t abscisse, ordonnee, fixee;  // effort components: 0 N, 1 My, 2 Mz
    const char* libelle_abscisse;
    const char* libelle_ordonnee;
  };
  // The planes of N, MY and MZ fixed, tried in that order; MZ by default.
  constexpr Ligne lignes[] = {{"N", 1, 2, 0, "My", "Mz"}, {"MY", 2, 0, 1, "Mz", "N"}, {"MZ", 1, 0, 2, "My", "N"}};
  const Ligne* l = &lignes[2];
  for (const Ligne& candidate : lignes)
    if (text::same(composante_fixee, candidate.fixe)) {
      l = &candidate;
      break;
    }
  PlanInteraction p;
  p.MAT_PLAN.annuler();
  p.MAT_PLAN(0, l->abscisse) = 1.0;
  p.MAT_PLAN(1, l->ordonnee) = 1.0;
  p.MAT_PLAN(2, l->fixee) = 1.0;
  p.libelle_abscisse = l->libelle_abscisse;
  p.libelle_ordonnee = l->libelle_ordonnee;
  p.composante_abscisse = l->abscisse;
  p.composante_ordonnee = l->ordonnee;
  return p;
}

std::string KVO_TEXTE_VALEUR_ARRONDIE(double valeur) {
  // Rounded in double: a value beyond the 32-bit integers gets the I10
  // asterisks instead of an overflow.
  const double arrondi = std::round(valeur);
  if (!std::isfinite(arrondi) || std::fabs(arrondi) >= 1e10) return std::string(10, '*');
  return std::string(text::trim(fmt::edit_i(static_cast<std::int64_t>(arrondi), 10)));
}

std::string KVO_SOUCHE_DIAGRAMME(std::string_view nom_section, std::string_view milieu,
                                 std::string_view libelle_ordonnee, std::string_view libelle_abscisse,
                                 std::string_view label_situation, std::string_view label_etat_limite,
                                 std::string_view libelle_fixe, double valeur_fixe) {
  const std::string souche = sans_blancs(nom_section) + std::string(milieu) + sans_blancs(libelle_ordonnee) + "_" +
                             sans_blancs(libelle_abscisse) + "_" + sans_blancs(label_situation) + "_" +
                             sans_blancs(label_etat_limite) + "_" + sans_blancs(libelle_fixe) + "_" +
                             KVO_TEXTE_VALEUR_ARRONDIE(valeur_fixe);
  return text::cut(souche, LARGEUR_SOUCHE);
}

PositionEffort KVO_POSITION_EFFORT(const SvgTable& polygone_calcul, const std::array<double, 2>& point,
                                   double facteur_ordonnee, std::int32_t marque) {
  PositionEffort p;
  const PointPlan x{point[0], point[1] * facteur_ordonnee};
  LOC_DISTANCEPOLYGONE(x, polygone_calcul, p.D);
  std::array<double, 2> t{};
  std::array<bool, 2> trouve{};
  LOC_RAYTRACEPOLYGONE(x, {1.0, 0.0}, polygone_calcul, t, trouve);
  p.dX = marge(t, trouve);
  LOC_RAYTRACEPOLYGONE(x, {0.0, facteur_ordonnee}, polygone_calcul, t, trouve);
  p.dY = marge(t, trouve);
  if (marque == 0) {
    p.dX = -p.dX;
    p.dY = -p.dY;
  }
  // A verdict that contradicts the position puts the effort on the boundary.
  if ((marque == 0 && p.D > 0.0) || (marque != 0 && p.D < 0.0)) {
    p.dX = 0.0;
    p.dY = 0.0;
  }
  p.ratio_x = ratio(point[0], p.dX, marque);
  p.ratio_y = ratio(point[1], p.dY, marque);
  return p;
}

CadreGraphe KVO_CADRE_DIAGRAMME(const SvgTable& graphe, std::span<const MarquePlacee> marques,
                                const std::array<double, 2>& demi_croix) {
  // Efforts whose values are not finite cannot be drawn and take no part.
  std::vector<const MarquePlacee*> finies;
  for (const MarquePlacee& m : marques)
    if (std::isfinite(m.x) && std::isfinite(m.y)) finies.push_back(&m);
  CadreGraphe cadre;
  const auto preparer = [&cadre](const SvgTable& points) {
    UTL_04_PREPARATION_GRAPHE_SVG(points, cadre.taille, cadre.bornes_x, cadre.bornes_y, cadre.pas_x, cadre.pas_y,
                                  cadre.format_x, cadre.format_y, false);
  };
  const auto tout_dedans = [&]() {
    const double pixels_x = cadre.taille[0] / (cadre.bornes_x[1] - cadre.bornes_x[0]);
    const double pixels_y = cadre.taille[1] / (cadre.bornes_y[1] - cadre.bornes_y[0]);
    for (const MarquePlacee* m : finies)
      for (const std::array<double, 2>& coin : coins_marque(*m, demi_croix, pixels_x, pixels_y))
        if (!dans_cadre(coin, cadre)) return false;
    return true;
  };
  // The boundary's own frame when every effort fits in it.
  preparer(graphe);
  if (tout_dedans()) return cadre;
  // Otherwise the frame takes in the corners of every effort. The tags'
  // widths in world units depend on the frame's scale, which depends on the
  // tags: each round takes them in at the scale of the round before, until
  // they all fit. A tag is a few tens of pixels of the 800 x 400 image and
  // each round only widens the frame: two or three rounds do.
  SvgTable points(graphe.rows() + 4 * finies.size(), 2);
  for (std::size_t r = 0; r < graphe.rows(); ++r) {
    points(r, 0) = graphe(r, 0);
    points(r, 1) = graphe(r, 1);
  }
  for (std::int32_t tour = 0; tour < NOMBRE_TOURS_CADRE; ++tour) {
    const double pixels_x = cadre.taille[0] / (cadre.bornes_x[1] - cadre.bornes_x[0]);
    const double pixels_y = cadre.taille[1] / (cadre.bornes_y[1] - cadre.bornes_y[0]);
    std::size_t r = graphe.rows();
    for (const MarquePlacee* m : finies)
      for (const std::array<double, 2>& coin : coins_marque(*m, demi_croix, pixels_x, pixels_y)) {
        points(r, 0) = coin[0];
        points(r, 1) = coin[1];
        ++r;
      }
    preparer(points);
    if (tout_dedans()) break;
  }
  return cadre;
}

std::string KVO_TEXTE_RATIO(double ratio) {
  // 1000 is the ratio of an effort outside the boundary that has none on
  // that axis (no crossing, or a zero component).
  if (!std::isfinite(ratio) || std::fabs(ratio) == PLUS_GRAND || ratio == RATIO_SANS_VALEUR)
    return std::string(NON_RENSEIGNE);
  const std::string court = cellule(KVO_CHAINE_NUMERIQUE_POURCENTAGE(ratio));
  if (court.find('*') == std::string::npos) return court;
  return cellule(fmt::format("(F14.1,A)", {100.0 * ratio, std::string_view("%")}));
}

std::string KVO_TEXTE_MARGE(double marge) {
  if (!std::isfinite(marge) || std::fabs(marge) == PLUS_GRAND) return std::string(NON_RENSEIGNE);
  return cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(marge));
}

std::array<double, 3> KVO_PRECONTRAINTE_ISOSTATIQUE(std::int32_t numero_section_sc2, std::span<const double> tensions,
                                                    std::span<const std::int32_t> zones_cables) {
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");
  double n = 0.0, a = 0.0, b = 0.0;
  const std::size_t nombre = std::min(tensions.size(), zones_cables.size());
  for (std::size_t k = 0; k < nombre; ++k) {
    std::array<std::int32_t, 1> points{};
    SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, zones_cables[k], points, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
    double y = 0.0, z = 0.0, aire = 0.0;
    SC2_LIRE_POINT(numero_section_sc2, points[0], y, z, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
    SC2_LIRE_PARAM_ZONE(numero_section_sc2, zones_cables[k], &aire, nullptr, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_PARAM_ZONE");
    const double f = aire * tensions[k];
    n += f;
    a += f * (z - z0);
    b += f * (y - y0);
  }
  return {n, a * std::cos(angle) + b * std::sin(angle), -a * std::sin(angle) + b * std::cos(angle)};
}

double KVO_FACTEUR_ORDONNEE(std::string_view nom_section, std::string_view composante_fixee) {
  // A section without contour (a steel frame) keeps its diagram, unscaled:
  // the user is warned, the run goes on.
  double etendue_y = 1.0, etendue_z = 1.0;
  const bool contour = etendues_contour(nom_section, etendue_y, etendue_z);
  if (!contour) KVO_MESSAGE_AVERTISSEMENT(avertissement_sans_contour(nom_section));
  if (contour && text::same(composante_fixee, "MY")) return etendue_y;
  if (contour && text::same(composante_fixee, "MZ")) return etendue_z;
  return 1.0;
}

std::int32_t KVO_MARQUE_NON_JUSTIFIE(const KVO_EFFORT& effort) { return effort.m_non_justifie; }

void KVO_AFFICHER_INTERACTIONS(const CalculEntree& c, std::optional<std::span<const KVO_EFFORT>> efforts_1,
                               std::optional<std::span<const KVO_EFFORT>> efforts_2,
                               std::optional<std::span<const double>> tensions,
                               std::optional<std::span<const std::int32_t>> zones_cables,
                               std::optional<bool> precontrainte_iso_incluse) {
  // The diagram of a justification is traced with bounded strains.
  const bool deformations_bornees = true;
  const std::string_view nom_section = c.nom_section;
  const std::string_view label_situation = c.charge.LABEL_SITUATION;
  const std::string_view label_etat_limite = c.charge.LABEL_ETAT_LIMITE;
  const std::int32_t numero_section_sc2 = c.numero_section;
  const std::int32_t numero_etat_limite_sc2 = c.charge.numero_etat_limite;
  const OptionsInteraction& options = c.options.interaction;
  ChecksSettings& reglages = checks_settings();
  const std::string composante = sans_blancs(options.composante_fixee);
  const double valeur_fixe = options.valeur_fixee;
  const PlanInteraction plan = KVO_PLAN_INTERACTION(composante);

  const double facteur = KVO_FACTEUR_ORDONNEE(nom_section, composante);

  DiagramTable xy(2, NOMBRE_POINTS);
  SC2_STATUT statut;
  SC2_DIAGRAMME_INTERACTION(deformations_bornees, numero_section_sc2, numero_etat_limite_sc2, plan.MAT_PLAN,
                            valeur_fixe, xy, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_DIAGRAMME_INTERACTION", {ERR_NON_POINT_INT, ERR_NON_POINT_EXT});
  if (std::max(statut.code, statut.detail) != 0) {
    console().list({text::trim_right(nom_section), "- Diagramme d'interactions vide : aucun affichage"});
    return;
  }

  const std::string titre =
      text::fixed(sans_blancs(nom_section) + "- Diagramme:" + plan.libelle_ordonnee + "/" + plan.libelle_abscisse +
                      "-" + sans_blancs(label_situation) + "-" + sans_blancs(label_etat_limite) + "-" + composante +
                      "=" + KVO_CHAINE_NUMERIQUE_DOUBLE(valeur_fixe),
                  LARGEUR_TITRE);
  const std::string souche =
      KVO_SOUCHE_DIAGRAMME(nom_section, "_Diagramme_", plan.libelle_ordonnee, plan.libelle_abscisse, label_situation,
                           label_etat_limite, composante, valeur_fixe);
  UTL_02_ECRIRE_TITRE(titre, 3);
  ++reglages.COMPTEUR_DIAGRAMMES;
  const std::string nom_dessin =
      souche + "_" + std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(reglages.COMPTEUR_DIAGRAMMES)));

  // Graph polygon (drawn) and calculation polygon (ordinates scaled), closed.
  SvgTable graphe(NOMBRE_POINTS + 1, 2), calcul(NOMBRE_POINTS + 1, 2);
  for (std::int32_t k = 0; k <= NOMBRE_POINTS; ++k) {
    const std::int32_t i = k % NOMBRE_POINTS;
    const auto r = static_cast<std::size_t>(k);
    graphe(r, 0) = calcul(r, 0) = xy(0, i);
    graphe(r, 1) = xy(1, i);
    calcul(r, 1) = xy(1, i) * facteur;
  }
  double x_min = PLUS_GRAND, x_max = -PLUS_GRAND, y_min = PLUS_GRAND, y_max = -PLUS_GRAND;
  for (std::size_t r = 0; r < graphe.rows(); ++r) {
    x_min = std::min(x_min, graphe(r, 0));
    x_max = std::max(x_max, graphe(r, 0));
    y_min = std::min(y_min, graphe(r, 1));
    y_max = std::max(y_max, graphe(r, 1));
  }
  // Half-sizes of the crosses, from the boundary's own ranges.
  const double dx = (x_max - x_min) / 50.0;
  const double dy = (y_max - y_min) / 50.0;

  std::vector<EffortPlace> places;
  if (efforts_1) places = efforts_a_placer(*efforts_1, efforts_2);
  std::vector<MarquePlacee> marques;
  for (std::size_t i = 0; i < places.size(); ++i)
    marques.push_back({std::string("E").append(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(static_cast<std::int32_t>(i + 1)))),
                       places[i].efforts[static_cast<std::size_t>(plan.composante_abscisse)],
                       places[i].efforts[static_cast<std::size_t>(plan.composante_ordonnee)]});

  // A drawing that cannot be written is a command error, which stops a
  // justification once the table of the efforts is written.
  const ProtocolContext& protocole = protocol();
  bool erreur_dessin = false;
  const std::optional<DrawingFile> dessin = open_drawing_file(
      {protocole.GLO_CHEMIN_SVG, protocole.GLO_CHEMIN_SVG_RELATIF}, nom_dessin, std::nullopt, erreur_dessin);
  std::array<std::int32_t, 2> taille{};
  if (dessin) {
    const std::vector<GroupeMarques> groupes = grouper_marques(marques, places);
    std::vector<MarquePlacee> points_marques;
    for (const GroupeMarques& g : groupes) points_marques.push_back(g.marque);
    const CadreGraphe cadre = KVO_CADRE_DIAGRAMME(graphe, points_marques, {dx, dy});
    ecrire_graphe(graphe, cadre, titre, plan, taille);
    for (const GroupeMarques& g : groupes) dessiner_groupe(g, dx, dy);
  }

  std::optional<Grid<std::string>> tableau_efforts;
  if (efforts_1) {
    std::array<double, 3> iso{};
    if (efforts_2)
      iso = KVO_PRECONTRAINTE_ISOSTATIQUE(numero_section_sc2, tensions.value_or(std::span<const double>{}),
                                          zones_cables.value_or(std::span<const std::int32_t>{}));
    const EnTetesMarges en_tetes = en_tetes_marges(composante);
    Grid<std::string>& t = tableau_efforts.emplace(static_cast<int>(places.size()) + 1, 10);
    const std::array<std::string, 10> ligne_1 = {"effort",
                                                 "Label",
                                                 plan.libelle_abscisse + "(Renseigne)",
                                                 plan.libelle_ordonnee + "(Renseigne)",
                                                 plan.libelle_abscisse + "(P iso)",
                                                 plan.libelle_ordonnee + "(P iso)",
                                                 std::string(en_tetes.marge_ordonnee),
                                                 std::string(en_tetes.ratio_ordonnee),
                                                 std::string(en_tetes.marge_abscisse),
                                                 std::string(en_tetes.ratio_abscisse)};
    for (int c = 1; c <= 10; ++c) t(1, c) = ligne_1[static_cast<std::size_t>(c - 1)];
    const double iso_x = iso[static_cast<std::size_t>(plan.composante_abscisse)];
    const double iso_y = iso[static_cast<std::size_t>(plan.composante_ordonnee)];
    for (std::size_t i = 0; i < places.size(); ++i) {
      const MarquePlacee& m = marques[i];
      const PositionEffort p = KVO_POSITION_EFFORT(calcul, {m.x, m.y}, facteur, places[i].marque);
      const int r = static_cast<int>(i) + 2;
      t(r, 1) = cellule(places[i].libelle);
      t(r, 2) = m.etiquette;
      t(r, 3) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(m.x));
      t(r, 4) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(m.y));
      t(r, 5) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(iso_x));
      t(r, 6) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(iso_y));
      t(r, 7) = KVO_TEXTE_MARGE(p.dY);
      t(r, 8) = KVO_TEXTE_RATIO(p.ratio_y);
      t(r, 9) = KVO_TEXTE_MARGE(p.dX);
      t(r, 10) = KVO_TEXTE_RATIO(p.ratio_x);
    }
  }

  if (dessin) {
    UTL_02_ECRIRE_INCLUSION_OBJET_HTML(dessin->note_path, std::make_pair(taille[0], taille[1]));
    UTL_04_FINALISER_SVG();
    units().close(UNIT_DRAWING);
  }

  UTL_02_DEBUT_PUCE();
  if (KVO_GET_PT_CONTOUR_EXTERNE(nom_section) == nullptr)
    UTL_02_ECRIRE_PUCE("Attention : " + avertissement_sans_contour(nom_section) + ".");
  if (!options.repere_brut) UTL_02_ECRIRE_PUCE("Attention : en repere non brut le diagramme est atypique.");
  if (precontrainte_iso_incluse) {
    UTL_02_ECRIRE_PUCE(*precontrainte_iso_incluse
                           ? "Attention : Les efforts du diagramme sont donnes - precontrainte isostatique incluse."
                           : "Attention : Les efforts du diagramme sont donnes sans la precontrainte isostatique.");
  }
  UTL_02_FIN_PUCE();

  // Without efforts there is no legend to write.
  if (tableau_efforts) {
    UTL_01_TYPE_TABLEAU tableau;
    UTL_01_SET_TABLEAU(tableau, &*tableau_efforts, "Légende diagramme");
    UTL_02_ECRIRE_TABLEAU(tableau);
  }

  KVO_ECRIRE_POINTS_DIAGRAMME(plan, xy, titre);
  if (erreur_dessin) KVO_ARRET();
}

void KVO_ECRIRE_POINTS_DIAGRAMME(const PlanInteraction& plan, const DiagramTable& xy, std::string_view titre) {
  UTL_02_DEBUT_DETAILS("Coordonnées des points du diagramme d'interaction", {.classe = "details_interact"});
  Grid<std::string> valeurs(xy.colonnes() + 1, 2);
  valeurs(1, 1) = plan.libelle_abscisse;
  valeurs(1, 2) = plan.libelle_ordonnee;
  // A coordinate within the noise of the diagram's extent along its axis is 0.
  double etendue[2] = {0.0, 0.0};
  for (std::int32_t k = 0; k < xy.colonnes(); ++k)
    for (std::int32_t a = 0; a < 2; ++a)
      if (std::isfinite(xy(a, k))) etendue[a] = std::max(etendue[a], std::abs(xy(a, k)));
  for (std::int32_t k = 0; k < xy.colonnes(); ++k) {
    valeurs(k + 2, 1) = KVO_CHAINE_NUMERIQUE_DOUBLE(fmt::without_noise(xy(0, k), etendue[0]));
    valeurs(k + 2, 2) = KVO_CHAINE_NUMERIQUE_DOUBLE(fmt::without_noise(xy(1, k), etendue[1]));
  }
  UTL_01_TYPE_TABLEAU points;
  UTL_01_SET_TABLEAU(points, &valeurs, titre);
  UTL_02_ECRIRE_TABLEAU(points);
  UTL_02_FIN_DETAILS_HTML();
}

}  // namespace kvo
