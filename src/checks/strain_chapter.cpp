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
#include "core/run_context.h"
#include "core/vector.h"
#include "core/text.h"
#include "engine/engine.h"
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
  UTL_02_ECRIRE_PUCE(std::string(libelle_eps).append(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(eps))));
  UTL_02_ECRIRE_PUCE(
      std::string(libelle_sig).append(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(sigma))).append(unite_mpa));
}

}  // namespace

const KVO_POINT& point_zone(const KVO_ZONE& zone, std::int32_t position) {
  const UEF_VECTOR_ELEMENT* element = zone.m_les_points.element(position);
  if (element == nullptr) VECTOR_COPIER(zone.m_les_points, position);
  const KVO_POINT* point = records::exact<KVO_POINT>(element);
  KVO_ASSERT(point != nullptr, "Kvo_Pt_Point : Cas impossible");
  return *point;
}

void ecrire_titre(std::string_view nom_zone) {
  UTL_02_ECRIRE_TITRE("Déformations et contraintes dans :" + std::string(text::trim_right(nom_zone)), 4);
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
  std::string texte(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(sigma)));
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

namespace {

// The engine zones of the section, in the engine's order.
std::vector<std::int32_t> zones_section(std::int32_t numero_section_sc2) {
  SC2_STATUT statut;
  std::int32_t nombre_zones = 0;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, nombre_zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  std::vector<std::int32_t> zones(static_cast<std::size_t>(std::max(nombre_zones, 0)));
  SC2_LIRE_LISTE_ZONES(numero_section_sc2, zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_ZONES");
  return zones;
}


// What the scales of a section's strains read of the engine, kept from one
// call to the next: the chapter of an effort asks for them once per zone,
// and a section of many zones must not cost their square. The radii hold
// while the section (its number, its counts of zones, points and states,
// which tell a section rebuilt under the same number) and the load frame's
// origin stay; the scale of the section's strains holds for one plane until
// it is forgotten (the zones' own planes change with the effort).
struct MemoireEchelles {
  bool valide = false;
  std::int32_t section = 0;
  std::array<std::int32_t, 3> nombres{};
  std::array<double, 2> origine{};
  double angle = 0.0;
  std::array<double, 2> centre{};     // middle of the section's extent, geometric frame
  std::array<double, 2> centre_repere{};  // the same point in the load frame
  double rayon = 0.0;                 // largest distance of a point from that middle
  double demi_etendue = 0.0;          // half the larger extent along y or z
  bool echelle_valide = false;
  std::array<double, 3> plan{};
  double echelle = 0.0;
};

MemoireEchelles& memoire_echelles() {
  static MemoireEchelles m;
  return m;
}

// A new run (a test, a fuzzing input) may build another section under the
// same number with the same counts.
const bool memoire_enregistree = register_run_context("checks_strain_scales", [] { memoire_echelles() = {}; });

// The memory of the section, its radii read again (one walk over every
// point) when the section or the load frame's origin changed.
MemoireEchelles& echelles(std::int32_t numero_section_sc2) {
  SC2_STATUT statut;
  std::array<std::int32_t, 3> nombres{};
  SC2_LIRE_SECTION(numero_section_sc2, nombres[0], nombres[1], nombres[2], statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_SECTION");
  double angle = 0.0;
  std::array<double, 2> origine{};
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, origine[0], origine[1], angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");
  MemoireEchelles& m = memoire_echelles();
  if (m.valide && m.section == numero_section_sc2 && m.nombres == nombres && m.origine == origine &&
      m.angle == angle)
    return m;
  m = {};
  m.valide = true;
  m.section = numero_section_sc2;
  m.nombres = nombres;
  m.origine = origine;
  m.angle = angle;
  std::vector<std::array<double, 2>> coordonnees;
  std::vector<std::int32_t> points;
  for (const std::int32_t zone : zones_section(numero_section_sc2)) {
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
      coordonnees.push_back({y, z});
    }
  }
  if (coordonnees.empty()) return m;
  std::array<double, 2> bas = coordonnees.front();
  std::array<double, 2> haut = bas;
  for (const auto& p : coordonnees) {
    for (std::size_t k = 0; k < 2; ++k) {
      bas[k] = std::min(bas[k], p[k]);
      haut[k] = std::max(haut[k], p[k]);
    }
  }
  m.centre = {0.5 * bas[0] + 0.5 * haut[0], 0.5 * bas[1] + 0.5 * haut[1]};
  m.demi_etendue = 0.5 * std::max(haut[0] - bas[0], haut[1] - bas[1]);
  for (const auto& p : coordonnees) m.rayon = std::max(m.rayon, std::hypot(p[0] - m.centre[0], p[1] - m.centre[1]));
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dy = m.centre[0] - origine[0];
  const double dz = m.centre[1] - origine[1];
  m.centre_repere = {dy * c + dz * s, dz * c - dy * s};
  return m;
}

// The largest strain that the plane (load frame) can give over the section:
// its strain at the middle of the extent plus its curvatures times the
// section's own radius about that middle.
double echelle(const MemoireEchelles& m, const std::array<double, 3>& plan) {
  const double au_centre = plan[0] + plan[1] * m.centre_repere[1] - plan[2] * m.centre_repere[0];
  return std::abs(au_centre) + (std::abs(plan[1]) + std::abs(plan[2])) * m.rayon;
}

}  // namespace

double rayon_section(std::int32_t numero_section_sc2) { return echelles(numero_section_sc2).rayon; }

std::array<double, 2> centre_section(std::int32_t numero_section_sc2) {
  return echelles(numero_section_sc2).centre;
}

void oublier_echelle_section() { memoire_echelles().echelle_valide = false; }

double echelle_section(std::int32_t numero_section_sc2, const std::array<double, 3>& plan) {
  MemoireEchelles& m = echelles(numero_section_sc2);
  if (m.echelle_valide && m.plan == plan) return m.echelle;
  double zone_max = 0.0;
  SC2_STATUT statut;
  for (const std::int32_t zone : zones_section(numero_section_sc2)) {
    std::int32_t type = 0;
    std::array<double, 3> deform_zone{0.0, 0.0, 0.0};
    SC2_LIRE_DEFORM_ZONE(numero_section_sc2, zone, type, deform_zone, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DEFORM_ZONE");
    zone_max = std::max(zone_max, echelle(m, deform_zone));
  }
  m.echelle_valide = true;
  m.plan = plan;
  m.echelle = echelle(m, plan) + zone_max;
  return m.echelle;
}

std::array<double, 3> plan_sans_bruit(std::int32_t numero_section_sc2, const std::array<double, 3>& plan,
                                      double e) {
  const double rayon = echelles(numero_section_sc2).rayon;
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
  cellule(ligne, 1, std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(numero))));
  cellule(ligne, 2, std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(y))));
  cellule(ligne, 3, std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(z))));
}

void Tableau::ligne_point(std::int32_t ligne, std::int32_t numero, double y, double z, double eps, double sigma,
                          bool hors) {
  position(ligne, numero, y, z);
  cellule(ligne, 4, std::string(text::trim_right(KVO_CHAINE_DEFORMATION(eps))));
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

double demi_etendue_section(std::int32_t numero_section_sc2) { return echelles(numero_section_sc2).demi_etendue; }

}  // namespace kvo::chapitre
