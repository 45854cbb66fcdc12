// The geometry of a whole section checked at the end of its block: voids
// and ducts within their contour, holes of one contour and top-level
// contours that do not overlap, and contours whose net area is positive.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/text.h"
#include "zones/outline_index.h"
#include "zones/zone_checks.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// Points closer than this to an outline lie on it (m).
constexpr double kTolerance = 1e-7;

std::string nom_court(const KVO_ZONE& zone) { return std::string(text::trim_right(zone.GET_NOM_ZONE())); }

struct Gaine {
  const KVO_ZONE* zone = nullptr;
  std::int32_t rang = 0;  // of the duct zone among the holes of its contour
  double y = 0.0;
  double z = 0.0;
  double rayon = 0.0;
};

struct Vide {
  const KVO_ZONE* zone = nullptr;
  OutlineIndex contour;
};

std::vector<Gaine> gaines_de(const KVO_ZONE& zone, std::int32_t rang) {
  std::vector<Gaine> gaines;
  const double rayon = EST_RENSEIGNE_DOUBLE(zone.m_le_diametre) ? zone.m_le_diametre / 2.0 : 0.0;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i)
    if (const KVO_POINT* p = records::exact<KVO_POINT>(zone.m_les_points.element(i)))
      gaines.push_back({&zone, rang, p->m_le_y, p->m_le_z, rayon});
  return gaines;
}

// Whether the disc of the duct lies inside the outline.
bool gaine_dans(const Gaine& g, const OutlineIndex& contour) {
  return contour.strictly_inside(g.y, g.z, kTolerance) &&
         contour.distance_below(g.y, g.z, g.rayon) >= g.rayon - kTolerance;
}

// Whether the disc of the duct and the polygon share a positive area.
bool gaine_dans_vide(const Gaine& g, const OutlineIndex& vide) {
  return vide.strictly_inside(g.y, g.z, kTolerance) || vide.distance_below(g.y, g.z, g.rayon) < g.rayon - kTolerance;
}

void chevauchement(const KVO_ZONE& a, const KVO_ZONE& b, bool& erreur) {
  KVO_ERREUR_COMMANDE("Zones qui se chevauchent : " + nom_court(a) + " et " + nom_court(b), erreur);
}

// Ducts whose discs overlap, by a sweep along y: each pair reported once
// per pair of zones. True when one was.
bool controler_gaines_entre_elles(std::vector<Gaine> gaines, bool& erreur) {
  std::sort(gaines.begin(), gaines.end(), [](const Gaine& a, const Gaine& b) { return a.y < b.y; });
  double rayon_maxi = 0.0;
  for (const Gaine& g : gaines) rayon_maxi = std::max(rayon_maxi, g.rayon);
  std::vector<std::pair<std::int32_t, std::int32_t>> signalees;
  for (std::size_t i = 0; i < gaines.size(); ++i) {
    for (std::size_t j = i + 1; j < gaines.size() && gaines[j].y - gaines[i].y < gaines[i].rayon + rayon_maxi; ++j) {
      const Gaine& a = gaines[i];
      const Gaine& b = gaines[j];
      if (std::hypot(a.y - b.y, a.z - b.z) >= a.rayon + b.rayon - kTolerance) continue;
      // The zones in the order of their declaration.
      const Gaine& premiere = a.rang <= b.rang ? a : b;
      const Gaine& seconde = a.rang <= b.rang ? b : a;
      const auto paire = std::make_pair(premiere.rang, seconde.rang);
      if (std::find(signalees.begin(), signalees.end(), paire) != signalees.end()) continue;
      signalees.push_back(paire);
      if (a.zone == b.zone) {
        KVO_ERREUR_COMMANDE("Gaines qui se chevauchent dans la zone : " + nom_court(*a.zone), erreur);
      } else {
        chevauchement(*premiere.zone, *seconde.zone, erreur);
      }
    }
  }
  return !signalees.empty();
}

// The voids and ducts of one contour: each within the contour, none
// overlapping another, and a positive net area left. faute tells whether
// anything was reported for the section.
void controler_contour(const KVO_ZONE& contour, bool& faute, bool& erreur) {
  const OutlineIndex outline = OutlineIndex::of_points(contour.m_les_points);
  std::vector<Vide> vides;
  std::vector<Gaine> gaines;
  bool local = false;
  std::int32_t rang = 0;
  pour_chaque_sous_zone_de(contour, [&](const KVO_ZONE& s) {
    ++rang;
    if (s.est(ZoneKind::Evidement)) {
      Vide v{&s, OutlineIndex::of_points(s.m_les_points)};
      if (outline_within(v.contour, outline, kTolerance)) {
        vides.push_back(std::move(v));
      } else {
        KVO_ERREUR_COMMANDE("Vide hors de son contour : " + nom_court(s), erreur);
        local = true;
      }
    } else if (s.est(ZoneKind::Gaines)) {
      const std::vector<Gaine> de_la_zone = gaines_de(s, rang);
      const bool dedans =
          std::all_of(de_la_zone.begin(), de_la_zone.end(), [&](const Gaine& g) { return gaine_dans(g, outline); });
      if (dedans) {
        gaines.insert(gaines.end(), de_la_zone.begin(), de_la_zone.end());
      } else {
        KVO_ERREUR_COMMANDE("Gaine hors de son contour : " + nom_court(s), erreur);
        local = true;
      }
    }
  });
  for (std::size_t i = 0; i < vides.size(); ++i)
    for (std::size_t j = i + 1; j < vides.size(); ++j)
      if (outlines_overlap(vides[i].contour, vides[j].contour, kTolerance)) {
        chevauchement(*vides[i].zone, *vides[j].zone, erreur);
        local = true;
      }
  for (const Vide& v : vides) {
    const KVO_ZONE* signalee = nullptr;
    for (const Gaine& g : gaines)
      if (g.zone != signalee && gaine_dans_vide(g, v.contour)) {
        chevauchement(*v.zone, *g.zone, erreur);
        signalee = g.zone;
        local = true;
      }
  }
  if (controler_gaines_entre_elles(gaines, erreur)) local = true;
  faute = faute || local;
  if (faute) return;
  double nette = contour.KVO_AIRE_ZONE();
  const double brute = nette;
  for (const Vide& v : vides) nette -= v.zone->KVO_AIRE_ZONE();
  for (const Gaine& g : gaines) nette -= std::numbers::pi * g.rayon * g.rayon;
  if (!(nette > 1e-9 * std::fabs(brute))) {
    KVO_ERREUR_COMMANDE("Zone d aire nulle : " + nom_court(contour), erreur);
    faute = true;
  }
}

void controler_arbre(const KVO_ZONE& zone, bool& faute, bool& erreur) {
  if (zone.est(ZoneKind::Contour)) controler_contour(zone, faute, erreur);
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& s) { controler_arbre(s, faute, erreur); });
}

// Whether the contour lies within one of the voids of the other contour:
// a contour cast in the hole of another.
bool dans_un_vide(const OutlineIndex& contour, const KVO_ZONE& autre) {
  return sous_zone_qui(autre, [&](const KVO_ZONE& s) {
    return s.est(ZoneKind::Evidement) && outline_within(contour, OutlineIndex::of_points(s.m_les_points), kTolerance);
  });
}

void controler_contours_premier_niveau(const KVO_ZONE_GENERALISEE& section, bool& faute, bool& erreur) {
  std::vector<const KVO_ZONE*> contours;
  pour_chaque_sous_zone_de(section, [&](const KVO_ZONE& z) {
    if (z.est(ZoneKind::Contour)) contours.push_back(&z);
  });
  std::vector<std::unique_ptr<OutlineIndex>> outlines;
  for (const KVO_ZONE* c : contours) outlines.push_back(std::make_unique<OutlineIndex>(OutlineIndex::of_points(c->m_les_points)));
  for (std::size_t i = 0; i < contours.size(); ++i)
    for (std::size_t j = i + 1; j < contours.size(); ++j) {
      if (!outlines_overlap(*outlines[i], *outlines[j], kTolerance)) continue;
      if (dans_un_vide(*outlines[j], *contours[i]) || dans_un_vide(*outlines[i], *contours[j])) continue;
      chevauchement(*contours[i], *contours[j], erreur);
      faute = true;
    }
}

}  // namespace

void KVO_CONTROLE_GEOMETRIE_ZONES(const KVO_ZONE_GENERALISEE& section, bool& erreur) {
  bool faute = false;
  controler_contours_premier_niveau(section, faute, erreur);
  pour_chaque_sous_zone_de(section, [&](const KVO_ZONE& z) { controler_arbre(z, faute, erreur); });
}

}  // namespace kvo
