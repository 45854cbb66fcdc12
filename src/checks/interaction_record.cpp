// The interaction diagram of a justification's entry, computed.
#include "checks/interaction_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "checks/polygon.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/point_records.h"
#include "core/text.h"
#include "engine/engine.h"
#include "sections/shear_contours.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Sizes the table handed to the engine and is also the modulus that closes the polygons, so the
// two must stay equal.
constexpr std::int32_t NOMBRE_POINTS = 100;
// Serves both as the starting value of the minimum searches and as the mark of a margin without
// crossing, which the writer recognises by equality.
constexpr double PLUS_GRAND = std::numeric_limits<double>::max();
constexpr std::size_t LARGEUR_LIBELLE = 80;

// Extents in y and z of the first top-level contour of the section; false
// when the section has none.
bool etendues_contour(std::string_view nom_section, double& etendue_y, double& etendue_z) {
  double y_min = PLUS_GRAND, y_max = -PLUS_GRAND, z_min = PLUS_GRAND, z_max = -PLUS_GRAND;
  const KVO_ZONE* contour = KVO_GET_PT_CONTOUR_EXTERNE(nom_section);
  // Leaves before the outputs are touched, so the caller's initial extents survive.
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

// The margin to the nearer of the crossings found; the largest double when
// there is none.
double marge(const std::array<double, 2>& t, const std::array<bool, 2>& trouve) {
  double d = PLUS_GRAND;
  for (std::size_t k = 0; k < 2; ++k)
    if (trouve[k]) d = std::min(d, std::fabs(t[k]));
  return d;
}

// Relates a component to its value on the boundary, |e| - d. A justified effort has d at or below
// zero: e = 3 and d = -1 give 3 / 4 = 0.75. One not justified has d at or above zero: e = 3 and d
// = 1 give 3 / 2 = 1.5.
double ratio(double e, double d, std::int32_t marque) {
  const double ecart = std::fabs(e) - d;
  if (ecart != 0.0) {
    double r = std::fabs(e) / ecart;
    // Outside the boundary the quotient has no meaning for a zero component, without a crossing,
    // or when the margin exceeds the component: e = 2 and d = 5 would give a negative ratio. The
    // threshold 1e42 catches the largest double that stands for no crossing.
    if (marque != 0 && (e == 0.0 || d > 1e42 || ecart < 0.0)) r = RATIO_SANS_VALEUR;
    return r;
  }
  // The difference is zero here: with a zero component the margin is zero too, so the effort lies
  // on the boundary and its ratio is 1. Otherwise the division would be by zero, and the largest
  // double stands for the ratio.
  if (e == 0.0) return 1.0;
  return marque != 0 ? PLUS_GRAND : -PLUS_GRAND;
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
  // An empty second list counts as absent here; looping over it would drop the efforts of the
  // first list altogether.
  const bool combiner = liste_2.has_value() && !liste_2->empty();
  for (const KVO_EFFORT& e1 : liste_1) {
    if (!combiner) {
      out.push_back({text::cut(text::trim(e1.m_le_titre), LARGEUR_LIBELLE),
                     {e1.m_le_n, e1.m_le_my, e1.m_le_mz},
                     KVO_MARQUE_NON_JUSTIFIE(e1)});
      continue;
    }
    // The second list varies fastest, which fixes the numbering of the tags: with 2 and 3 efforts,
    // E1 to E3 belong to the first effort of the first list and E4 to E6 to the second.
    for (const KVO_EFFORT& e2 : *liste_2) {
      out.push_back({text::cut(std::string(text::trim(e1.m_le_titre)) + "+" +
                                   std::string(text::trim(e2.m_le_titre)),
                               LARGEUR_LIBELLE),
                     {e1.m_le_n + e2.m_le_n, e1.m_le_my + e2.m_le_my, e1.m_le_mz + e2.m_le_mz},
                     KVO_MARQUE_NON_JUSTIFIE(e2)});
    }
  }
  return out;
}

// The boundary closed by its first point again: the graph polygon
// (unscaled, drawn) and the calculation polygon (ordinates scaled).
void fermer_polygones(const DiagramTable& xy, double facteur, SvgTable& graphe, SvgTable& calcul) {
  graphe = SvgTable(NOMBRE_POINTS + 1, 2);
  calcul = SvgTable(NOMBRE_POINTS + 1, 2);
  for (std::int32_t k = 0; k <= NOMBRE_POINTS; ++k) {
    // The last row, k = 100, wraps to column 0 and so repeats the first point. The source has one
    // column per point, the polygons one row per point.
    const std::int32_t i = k % NOMBRE_POINTS;
    const auto r = static_cast<std::size_t>(k);
    graphe(r, 0) = calcul(r, 0) = xy(0, i);
    graphe(r, 1) = xy(1, i);
    calcul(r, 1) = xy(1, i) * facteur;
  }
}

// The efforts of the first list placed in the plane, tagged E1, E2, ... in
// their order, each with its position against the calculation polygon.
std::vector<EffortDiagramme> placer_efforts(const EffortsDiagramme& e, const PlanInteraction& plan,
                                            const SvgTable& calcul, double facteur) {
  // Requires a first list: the caller returns before this call when none was given.
  const std::vector<EffortPlace> places = efforts_a_placer(*e.efforts_1, e.efforts_2);
  std::vector<EffortDiagramme> out;
  out.reserve(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EffortDiagramme& d = out.emplace_back();
    d.libelle = places[i].libelle;
    d.marque = {std::string("E").append(
                    text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(static_cast<std::int32_t>(i + 1)))),
                places[i].efforts[static_cast<std::size_t>(plan.composante_abscisse)],
                places[i].efforts[static_cast<std::size_t>(plan.composante_ordonnee)]};
    d.non_justifie = places[i].marque;
    // The point goes in unscaled, because the callee applies the factor itself; it must be the
    // factor the polygon was built with.
    d.position = KVO_POSITION_EFFORT(calcul, {d.marque.x, d.marque.y}, facteur, d.non_justifie);
  }
  return out;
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
  constexpr Ligne lignes[] = {
      {"N", 1, 2, 0, "My", "Mz"}, {"MY", 2, 0, 1, "Mz", "N"}, {"MZ", 1, 0, 2, "My", "N"}};
  const Ligne* l = &lignes[2];
  for (const Ligne& candidate : lignes)
    if (text::same(composante_fixee, candidate.fixe)) {
      l = &candidate;
      break;
    }
  PlanInteraction p;
  // Cleared first, so that each row keeps a single 1 in the columns N, My, Mz. For "MY" the rows
  // are (0, 0, 1), (1, 0, 0) and (0, 1, 0): Mz, N, then the fixed My.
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

PositionEffort KVO_POSITION_EFFORT(const SvgTable& polygone_calcul,
                                   const std::array<double, 2>& point, double facteur_ordonnee,
                                   std::int32_t marque) {
  PositionEffort p;
  // Brings the point into the scaled plane of the polygon, so the distance D is measured there and
  // not in the units of the ordinate.
  const PointPlan x{point[0], point[1] * facteur_ordonnee};
  LOC_DISTANCEPOLYGONE(x, polygone_calcul, p.D);
  std::array<double, 2> t{};
  std::array<bool, 2> trouve{};
  LOC_RAYTRACEPOLYGONE(x, {1.0, 0.0}, polygone_calcul, t, trouve);
  p.dX = marge(t, trouve);
  // The direction carries the factor so that the crossings come out in unscaled units. With a
  // factor of 2, a point at 3 and a boundary at 5 become 6 and 10, and (10 - 6) / 2 = 2 is the
  // unscaled margin.
  LOC_RAYTRACEPOLYGONE(x, {0.0, facteur_ordonnee}, polygone_calcul, t, trouve);
  p.dY = marge(t, trouve);
  // The margins found are absolute values; the sign tells the ratio on which side of the boundary
  // the effort lies.
  if (marque == 0) {
    p.dX = -p.dX;
    p.dY = -p.dY;
  }
  // A verdict that contradicts the position puts the effort on the boundary.
  if ((marque == 0 && p.D > 0.0) || (marque != 0 && p.D < 0.0)) {
    // Zero margins make both ratios 1, whatever the components, so this has to come before the
    // ratios.
    p.dX = 0.0;
    p.dY = 0.0;
  }
  // Both ratios use the unscaled components, in the same units as the margins.
  p.ratio_x = ratio(point[0], p.dX, marque);
  p.ratio_y = ratio(point[1], p.dY, marque);
  return p;
}

std::array<double, 3> KVO_PRECONTRAINTE_ISOSTATIQUE(std::int32_t numero_section_sc2,
                                                    std::span<const double> tensions,
                                                    std::span<const std::int32_t> zones_cables) {
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");
  double n = 0.0, a = 0.0, b = 0.0;
  const std::size_t nombre = std::min(tensions.size(), zones_cables.size());
  for (std::size_t k = 0; k < nombre; ++k) {
    // One point is read per zone, and the cable's whole force is taken to act there.
    std::array<std::int32_t, 1> points{};
    SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, zones_cables[k], points, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
    double y = 0.0, z = 0.0, aire = 0.0;
    SC2_LIRE_POINT(numero_section_sc2, points[0], y, z, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
    SC2_LIRE_PARAM_ZONE(numero_section_sc2, zones_cables[k], &aire, nullptr, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_PARAM_ZONE");
    // A tension in MPa on an area in square metres gives MN: 1000 on 0.001 is 1 MN.
    const double f = aire * tensions[k];
    n += f;
    // Moments are taken about the origin of the load frame, still along the section's own axes;
    // the rotation comes once, after the sum.
    a += f * (z - z0);
    b += f * (y - y0);
  }
  // Turns the two moments by the frame's angle, in radians. The normal force is unaffected, and a
  // zero angle returns a and b as they are.
  return {n, a * std::cos(angle) + b * std::sin(angle), -a * std::sin(angle) + b * std::cos(angle)};
}

double KVO_FACTEUR_ORDONNEE(std::string_view nom_section, std::string_view composante_fixee) {
  // A section without contour (a steel frame) keeps its diagram, unscaled:
  // the user is warned, the run goes on.
  double etendue_y = 1.0, etendue_z = 1.0;
  const bool contour = etendues_contour(nom_section, etendue_y, etendue_z);
  // Issued for each fixed component, including "N", whose factor is 1 in any case.
  if (!contour) KVO_MESSAGE_AVERTISSEMENT(avertissement_sans_contour(nom_section));
  // With a moment fixed, the plane sets a moment against N. Multiplying N by the section's extent
  // gives both axes the dimension of a moment: 2 MN over 0.5 m counts as 1 MN.m. With N fixed both
  // axes are moments already.
  if (contour && text::same(composante_fixee, "MY")) return etendue_y;
  if (contour && text::same(composante_fixee, "MZ")) return etendue_z;
  return 1.0;
}

// Shared by the console warning and the note's bullet, so the two keep the same wording.
std::string avertissement_sans_contour(std::string_view nom_section) {
  return "Section " + std::string(text::trim_right(nom_section)) +
         " : aucun contour n est defini, les distances au diagramme d interactions sont calculees "
         "sans mise a "
         "l echelle";
}

std::int32_t KVO_MARQUE_NON_JUSTIFIE(const KVO_EFFORT& effort) { return effort.m_non_justifie; }

std::optional<DiagrammeInteraction> calculer_diagramme_interaction(
    const DemandeDiagramme& demande, const EffortsDiagramme& efforts) {
  // The diagram of a justification is traced with bounded strains.
  const bool deformations_bornees = true;
  const OptionsInteraction& options = demande.options;
  DiagrammeInteraction d;
  d.nom_section = demande.nom_section;
  d.label_situation = demande.label_situation;
  d.label_etat_limite = demande.label_etat_limite;
  d.composante = text::trim_right(options.composante_fixee);
  d.valeur_fixe = options.valeur_fixee;
  d.repere_brut = options.repere_brut;
  d.plan = KVO_PLAN_INTERACTION(d.composante);
  const double facteur = KVO_FACTEUR_ORDONNEE(d.nom_section, d.composante);
  // Asked again because a factor of 1 does not tell a missing contour from a fixed N.
  d.sans_contour = KVO_GET_PT_CONTOUR_EXTERNE(d.nom_section) == nullptr;

  d.xy = DiagramTable(2, NOMBRE_POINTS);
  SC2_STATUT statut;
  SC2_DIAGRAMME_INTERACTION(deformations_bornees, demande.numero_section,
                            demande.numero_etat_limite, d.plan.MAT_PLAN, d.valeur_fixe, d.xy,
                            statut);
  KVO_VERIFIER_STATUT(statut, "SC2_DIAGRAMME_INTERACTION", {ERR_NON_POINT_INT, ERR_NON_POINT_EXT});
  // Either field alone is enough to make the diagram empty: code 0 with detail 3 gives 3.
  if (std::max(statut.code, statut.detail) != 0) {
    console().list(
        {text::trim_right(d.nom_section), "- Diagramme d'interactions vide : aucun affichage"});
    return std::nullopt;
  }

  SvgTable calcul;
  fermer_polygones(d.xy, facteur, d.graphe, calcul);
  d.precontrainte_iso_incluse = efforts.precontrainte_iso_incluse;
  // The efforts stay unset here, which suppresses the legend; a first list that is given but empty
  // still yields a legend with its header row alone.
  if (!efforts.efforts_1) return d;
  d.efforts = placer_efforts(efforts, d.plan, calcul, facteur);
  // Tests only that the list was given, so an empty second list, which combines nothing, still
  // gets its prestress computed.
  if (efforts.efforts_2) {
    const std::array<double, 3> iso = KVO_PRECONTRAINTE_ISOSTATIQUE(
        demande.numero_section, efforts.tensions, efforts.zones_cables);
    // Picks the components by the plane's axes, as for the efforts: with "MY" fixed, Mz then N.
    d.precontrainte_iso = {iso[static_cast<std::size_t>(d.plan.composante_abscisse)],
                           iso[static_cast<std::size_t>(d.plan.composante_ordonnee)]};
  }
  return d;
}

}  // namespace kvo
