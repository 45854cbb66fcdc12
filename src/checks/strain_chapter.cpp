// The layout shared by the strain and stress chapters of a section's zones.
#include "checks/strain_chapter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/vector.h"
#include "core/text.h"
#include "engine/interface/calculation_interface.h"
#include "engine/interface/engine_status.h"
#include "engine/laws/law_interface.h"
#include "engine/laws/law_queries.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "report/note_bullets.h"
#include "report/note_tables.h"
#include "report/note_text.h"

namespace kvo::chapitre {
namespace {

// The bullets of one bound: none, or its strain and its stress.
void ecrire_borne(double eps, std::int32_t numero_materiau, std::int32_t numero_etat_limite,
                  std::string_view aucune, std::string_view libelle_eps, std::string_view libelle_sig,
                  std::string_view unite_mpa) {
  if (eps == ENGINE_NON_DONNE) {
    UTL_02_ECRIRE_PUCE(aucune);
    return;
  }
  double sigma = 0.0;
  SC2_STATUT statut;
  SC2_CONTRAINTE_MATERIAU(numero_materiau, numero_etat_limite, eps, sigma, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_MATERIAU");
  UTL_02_ECRIRE_PUCE(std::string(libelle_eps) + sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(eps)));
  UTL_02_ECRIRE_PUCE(std::string(libelle_sig) + sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(sigma)) +
                     std::string(unite_mpa));
}

}  // namespace

const KVO_POINT& point_zone(const KVO_ZONE& zone, std::int32_t position) {
  const UEF_VECTOR_ELEMENT* element = zone.m_les_points.element(position);
  if (element == nullptr) VECTOR_COPIER(zone.m_les_points, position);
  const KVO_POINT* point = records::exact<KVO_POINT>(element);
  KVO_ASSERT(point != nullptr, "Kvo_Pt_Point : Cas impossible");
  return *point;
}

std::string sans_blancs(std::string_view texte) { return std::string(text::trim_right(texte)); }

void ecrire_titre(std::string_view nom_zone) {
  UTL_02_ECRIRE_TITRE("Déformations et contraintes dans :" + sans_blancs(nom_zone), 4);
}

Bornes ecrire_limites(std::int32_t numero_materiau, std::int32_t numero_etat_limite, std::string_view unite_mpa) {
  Bornes bornes;
  SC2_STATUT statut;
  SC2_LIRE_BORNES_LOI(numero_materiau, numero_etat_limite, bornes.eps_min, bornes.eps_max, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_BORNES_LOI");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Limites du materiau : ");
  UTL_02_DEBUT_PUCE();
  ecrire_borne(bornes.eps_min, numero_materiau, numero_etat_limite, "Lim min  : aucune ", "Eps min :", "Sig min :",
               unite_mpa);
  ecrire_borne(bornes.eps_max, numero_materiau, numero_etat_limite, "Lim max  : aucune ", "Eps max :", "Sig max :",
               unite_mpa);
  UTL_02_FIN_PUCE();
  return bornes;
}

bool hors_bornes(double eps, const Bornes& bornes) {
  return (eps < bornes.eps_min && bornes.eps_min != ENGINE_NON_DONNE) ||
         (eps > bornes.eps_max && bornes.eps_max != ENGINE_NON_DONNE);
}

ContraintePoint contrainte_point(std::int32_t numero_section, std::int32_t numero_zone,
                                 std::int32_t numero_etat_limite, double eps, bool hors) {
  ContraintePoint c;
  SC2_STATUT statut;
  if (!hors) {
    SC2_CONTRAINTE_POINT_ZONE(numero_section, numero_zone, numero_etat_limite, eps, c.sigma, c.sigma_relative,
                              statut);
    KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_POINT_ZONE");
    return c;
  }
  SC2_CONTRAINTE_POINT_ZONE(numero_section, numero_zone, numero_etat_limite, eps, c.sigma, c.sigma_relative, statut,
                            false);
  // The point is known to lie beyond a bound of the law: that code is expected.
  KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_POINT_ZONE", {ERR_EPSILON_MIN, ERR_EPSILON_MAX});
  return c;
}

PointTableau point_sans_bruit(std::int32_t numero_section, std::int32_t numero_zone, std::int32_t numero_etat_limite,
                              double eps, bool hors, double echelle) {
  const double net = hors ? eps : fmt::without_noise(eps, echelle);
  return {net, contrainte_point(numero_section, numero_zone, numero_etat_limite, net, hors).sigma};
}

std::string texte_contrainte(double sigma, bool hors) {
  std::string texte = sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(sigma));
  if (hors) return "H Bornes (" + texte + ")";
  return texte;
}

void ecrire_deformation_totale(std::int32_t numero_section_sc2, const std::array<double, 3>& deform_zone,
                               const std::array<double, 3>& deform_section) {
  static constexpr std::array<std::string_view, 3> LIBELLES = {"Ex: ", "Ry: ", "Rz: "};
  const std::array<double, 3> totale = plan_sans_bruit(
      numero_section_sc2,
      {deform_zone[0] + deform_section[0], deform_zone[1] + deform_section[1], deform_zone[2] + deform_section[2]},
      echelle_section(numero_section_sc2, deform_section));
  UTL_02_ECRIRE_PUCE("Déformation totale de la zone : ");
  UTL_02_DEBUT_PUCE();
  for (std::size_t k = 0; k < 3; ++k) UTL_02_ECRIRE_PUCE(std::string(LIBELLES[k]) + KVO_CHAINE_DEFORMATION(totale[k]));
  UTL_02_FIN_PUCE();
}

double rayon_section(std::int32_t numero_section_sc2, double y0, double z0) {
  SC2_STATUT statut;
  std::int32_t nombre_zones = 0;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, nombre_zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  std::vector<std::int32_t> zones(static_cast<std::size_t>(std::max(nombre_zones, 0)));
  SC2_LIRE_LISTE_ZONES(numero_section_sc2, zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_ZONES");
  double rayon = 0.0;
  std::vector<std::int32_t> points;
  for (const std::int32_t zone : zones) {
    std::int32_t nombre_points = 0;
    SC2_LIRE_NBRE_PTS_ZONE(numero_section_sc2, zone, nombre_points, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_PTS_ZONE");
    points.assign(static_cast<std::size_t>(std::max(nombre_points, 0)), 0);
    SC2_LIRE_LISTE_PTS_ZONE(numero_section_sc2, zone, points, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_PTS_ZONE");
    for (const std::int32_t point : points) {
      double y = 0.0;
      double z = 0.0;
      SC2_LIRE_POINT(numero_section_sc2, point, y, z, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
      rayon = std::max(rayon, std::hypot(y - y0, z - z0));
    }
  }
  return rayon;
}

namespace {

// The largest distance of a point of the section from the load frame's origin.
double rayon_repere(std::int32_t numero_section_sc2) {
  double y0 = 0.0;
  double z0 = 0.0;
  double angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");
  return rayon_section(numero_section_sc2, y0, z0);
}

double echelle(const std::array<double, 3>& plan, double rayon) {
  return std::abs(plan[0]) + (std::abs(plan[1]) + std::abs(plan[2])) * rayon;
}

}  // namespace

double echelle_plan(std::int32_t numero_section_sc2, const std::array<double, 3>& plan) {
  return echelle(plan, rayon_repere(numero_section_sc2));
}

namespace {

// The last scale computed, with what it was computed for: the chapter of an
// effort asks for it once per zone, and a section of many zones must not
// cost their square. The counts of zones, points and states of the section
// tell a section rebuilt under the same number.
struct DerniereEchelle {
  bool valide = false;
  std::int32_t section = 0;
  std::array<std::int32_t, 3> nombres{};
  std::array<double, 3> plan{};
  double echelle = 0.0;
};
DerniereEchelle& derniere_echelle() {
  static DerniereEchelle d;
  return d;
}

}  // namespace

void oublier_echelle_section() { derniere_echelle().valide = false; }

double echelle_section(std::int32_t numero_section_sc2, const std::array<double, 3>& plan) {
  SC2_STATUT statut;
  std::array<std::int32_t, 3> nombres{};
  SC2_LIRE_SECTION(numero_section_sc2, nombres[0], nombres[1], nombres[2], statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_SECTION");
  DerniereEchelle& d = derniere_echelle();
  if (d.valide && d.section == numero_section_sc2 && d.nombres == nombres && d.plan == plan) return d.echelle;
  const double rayon = rayon_repere(numero_section_sc2);
  std::int32_t nombre_zones = 0;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, nombre_zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  std::vector<std::int32_t> zones(static_cast<std::size_t>(std::max(nombre_zones, 0)));
  SC2_LIRE_LISTE_ZONES(numero_section_sc2, zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_ZONES");
  double zone_max = 0.0;
  for (const std::int32_t zone : zones) {
    std::int32_t type = 0;
    std::array<double, 3> deform_zone{0.0, 0.0, 0.0};
    SC2_LIRE_DEFORM_ZONE(numero_section_sc2, zone, type, deform_zone, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DEFORM_ZONE");
    zone_max = std::max(zone_max, echelle(deform_zone, rayon));
  }
  d = {true, numero_section_sc2, nombres, plan, echelle(plan, rayon) + zone_max};
  return d.echelle;
}

std::array<double, 3> plan_sans_bruit(std::int32_t numero_section_sc2, const std::array<double, 3>& plan,
                                      double e) {
  const double rayon = rayon_repere(numero_section_sc2);
  std::array<double, 3> net = plan;
  net[0] = fmt::without_noise(plan[0], e);
  // A curvature counts by the strain it gives at the farthest point.
  for (std::size_t k = 1; k < 3; ++k)
    if (rayon > 0.0 && fmt::without_noise(plan[k] * rayon, e) == 0.0) net[k] = 0.0;
  return net;
}

Tableau::Tableau(std::int32_t lignes_points, std::initializer_list<std::string_view> entetes)
    : cellules_(lignes_points + 1, static_cast<int>(entetes.size())) {
  int colonne = 1;
  for (std::string_view entete : entetes) cellules_(1, colonne++) = std::string(entete);
}

void Tableau::cellule(std::int32_t ligne, std::int32_t colonne, std::string texte) {
  cellules_(ligne, colonne) = std::move(texte);
}

void Tableau::position(std::int32_t ligne, std::int32_t numero, double y, double z) {
  cellule(ligne, 1, sans_blancs(KVO_CHAINE_NUMERIQUE_ENTIER(numero)));
  cellule(ligne, 2, sans_blancs(KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(y)));
  cellule(ligne, 3, sans_blancs(KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(z)));
}

void Tableau::ligne_point(std::int32_t ligne, std::int32_t numero, double y, double z, double eps, double sigma,
                          bool hors) {
  position(ligne, numero, y, z);
  cellule(ligne, 4, sans_blancs(KVO_CHAINE_DEFORMATION(eps)));
  cellule(ligne, 5, texte_contrainte(sigma, hors));
}

void Tableau::ecrire(std::string_view legende) const { write_table_cells(cellules_, legende); }

bool est_active(std::int32_t numero_section_sc2, std::int32_t numero_zone) {
  bool active = false;
  SC2_STATUT statut;
  SC2_ACTIVITE_ZONE(numero_section_sc2, numero_zone, active, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_ACTIVITE_ZONE");
  return active;
}

}  // namespace kvo::chapitre
