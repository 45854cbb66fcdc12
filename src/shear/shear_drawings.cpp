// The drawings of the thin-walled section: one result along every wall over
// the mean line, the centre of gravity, the shear centre and the axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/not_given.h"
#include "core/text.h"
#include "report/note_text.h"
#include "report/svg_arrows.h"
#include "report/svg_colours.h"
#include "report/svg_lines.h"
#include "report/svg_text.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear/shear_stresses.h"
#include "shear/zone_drawing.h"

namespace kvo {
namespace {

// The result drawings with a scale: the field holding the largest result
// and the floor that stands for it when it is smaller (or zero).
struct EchelleResultat {
  std::int32_t code;
  double CIS_CISAILLEMENT_SECTION::*maximum;
  double plancher;
};

constexpr EchelleResultat ECHELLES[] = {
    {7, &CIS_CISAILLEMENT_SECTION::M_MAX_AIRE_SECTORIELLE, 1.0},
    {8, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_TORSION, 0.0001},
    {9, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_CISAILLEMENT_Y, 0.0001},
    {10, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_CISAILLEMENT_Z, 0.0001},
    {13, &CIS_CISAILLEMENT_SECTION::M_MAX_TAU, 0.0001},
};

constexpr std::int32_t CODE_EPAISSEURS = 6;
constexpr std::int32_t CODE_TAU_MAXIMAL = 13;

// Single-precision values of the principal axes' angles (not pi).
const double PI_REPERE = static_cast<double>(3.14f);
const double QUART_TOUR_REPERE = static_cast<double>(1.57078f);

// A centre drawn as a zone of one junction point.
void dessiner_centre(std::string_view titre, std::int32_t code, double y, double z,
                     const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z) {
  CIS_POINT_JONCTION_PAROIS centre;
  centre.COORDONNEE_Y = y;
  centre.COORDONNEE_Z = z;
  UEF_VECTOR points;
  VECTOR_AJOUTER(points, centre);
  CIS_DESSIN_ZONE(titre, code, points, emprise_y, emprise_z);
}

// One principal axis from the centre of gravity: its line, arrow head and
// letter. The line is recorded, so that no number is written over it; the
// letter stands at the arrow's point, else beside it.
void dessiner_axe_principal(const SvgPoint& g, double h, double angle_rad, double angle_fleche,
                            std::string_view lettre) {
  const SvgPoint bout{g.x + h * std::cos(angle_rad), g.y + h * std::sin(angle_rad)};
  UTL_04_CREER_LIGNE_SVG(g, bout, COULEUR_ROUGE, 2.0);
  svg_record_line(svg_page_point(g), svg_page_point(bout));
  UTL_04_ECRIRE_FLECHE_SVG(bout, COULEUR_ROUGE, COULEUR_NOIR, angle_fleche, std::nullopt, 0.25);
  const std::array<double, 2> par_unite = svg_pixels_per_unit();
  const double px = par_unite[0] > 0.0 ? 1.0 / par_unite[0] : 0.0;
  const double pz = par_unite[1] > 0.0 ? 1.0 / par_unite[1] : 0.0;
  const std::vector<SvgPlace> places = {{bout, {0.0, 0.0}},         {bout, {6.0 * px, 14.0 * pz}},
                                        {bout, {-16.0 * px, 0.0}},  {bout, {-16.0 * px, 14.0 * pz}},
                                        {bout, {6.0 * px, -6.0 * pz}}, {bout, {-16.0 * px, -6.0 * pz}}};
  static_cast<void>(svg_place_text(lettre, places, COULEUR_ROUGE));
}

// The rank of a junction point among the section's points; none for a
// point that is not one of them.
std::optional<std::size_t> rang_point(const CIS_CISAILLEMENT_SECTION& s, const CIS_POINT_JONCTION_PAROIS* p) {
  const std::vector<CIS_POINT_JONCTION_PAROIS>& points = s.M_LES_POINTS_JONCTION;
  const std::less<const CIS_POINT_JONCTION_PAROIS*> avant;
  if (p == nullptr || points.empty() || avant(p, points.data()) || !avant(p, points.data() + points.size()))
    return std::nullopt;
  return static_cast<std::size_t>(p - points.data());
}

// Whether a junction point ends a wall as the data give it: one, three or
// more walls meet there, or two that turn (a fold). The points that cut a
// straight wall into its steps are not.
std::vector<bool> extremites_parois(const CIS_CISAILLEMENT_SECTION& s) {
  const std::vector<CIS_POINT_JONCTION_PAROIS>& points = s.M_LES_POINTS_JONCTION;
  std::vector<bool> extremite(points.size(), true);
  // The directions of the walls that meet at each point, in the order of
  // the walls; a third one is not kept (three walls end a wall anyway).
  std::vector<std::array<std::array<double, 2>, 2>> directions(points.size());
  std::vector<std::size_t> nombre(points.size(), 0);
  for (const CIS_PAROI& w : s.M_LES_PAROIS) {
    const std::optional<std::size_t> d = rang_point(s, w.PT_POINT_DEBUT_PAROI);
    const std::optional<std::size_t> f = rang_point(s, w.PT_POINT_FIN_PAROI);
    const auto ajouter = [&](std::optional<std::size_t> k, const CIS_POINT_JONCTION_PAROIS* autre) {
      if (!k || autre == nullptr) return;
      if (nombre[*k] < 2)
        directions[*k][nombre[*k]] = {autre->COORDONNEE_Y - points[*k].COORDONNEE_Y,
                                      autre->COORDONNEE_Z - points[*k].COORDONNEE_Z};
      ++nombre[*k];
    };
    // A wall from a point to itself meets it once.
    ajouter(d, w.PT_POINT_FIN_PAROI);
    if (f != d) ajouter(f, w.PT_POINT_DEBUT_PAROI);
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (nombre[k] != 2) continue;
    const std::array<double, 2>& a = directions[k][0];
    const std::array<double, 2>& b = directions[k][1];
    const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
    // Opposite directions: the point lies inside a straight wall.
    const double vectoriel = a[0] * b[1] - a[1] * b[0];
    const double scalaire = a[0] * b[0] + a[1] * b[1];
    extremite[k] = !(scalaire < 0.0 && std::fabs(vectoriel) <= 1e-6 * la * lb);
  }
  return extremite;
}

// The numbers of the junction points, after the centres and the principal
// axes, each where it reads as its point's number: first the ends of the
// walls and those of the walls the note names, beside their dots, then,
// for those of them no free place was found for there, farther with a
// leader to their point (for an end of a named wall, where no leader clear
// of the dots is found, one over other points' dots); then the points
// inside the walls, each where a free place is found beside its dot, else
// left out. No number is written over another text.
// Returns the numbers written; omis tells whether any was left out, renvoi
// whether any stands apart with its leader, and manquants lists the numbers
// of the ends left out (none found a place).
std::set<std::int32_t> numeroter_points(const CIS_CISAILLEMENT_SECTION& s, const std::array<double, 2>& emprise_y,
                                        const std::array<double, 2>& emprise_z,
                                        const std::vector<std::int32_t>& parois_nommees, bool nommees_d_abord,
                                        bool& omis, bool& renvoi, std::vector<std::int32_t>& manquants) {
  const SvgPoint decalage{(emprise_y[1] - emprise_y[0]) / 50.0, -(emprise_z[1] - emprise_z[0]) / 50.0};
  const std::vector<bool> extremite = extremites_parois(s);
  std::vector<bool> nommee(extremite.size(), false);
  for (const std::int32_t numero_paroi : parois_nommees)
    for (const CIS_PAROI& w : s.M_LES_PAROIS) {
      if (w.NUMERO_PAROI != numero_paroi) continue;
      for (const CIS_POINT_JONCTION_PAROIS* bout : {w.PT_POINT_DEBUT_PAROI, w.PT_POINT_FIN_PAROI})
        if (const std::optional<std::size_t> k = rang_point(s, bout)) nommee[*k] = true;
    }
  std::vector<std::size_t> ordre_points(extremite.size());
  for (std::size_t k = 0; k < ordre_points.size(); ++k) ordre_points[k] = k;
  std::vector<SvgPoint> points;
  points.reserve(s.M_LES_POINTS_JONCTION.size());
  for (const CIS_POINT_JONCTION_PAROIS& p : s.M_LES_POINTS_JONCTION) points.push_back({p.COORDONNEE_Y, p.COORDONNEE_Z});
  NumerotationJonctions numerotation(points);
  std::set<std::int32_t> ecrits;
  omis = renvoi = false;
  manquants.clear();
  // Each pass takes, in the order of the points, those of a kind not yet
  // done: beside their dots only, leaving the others for a later pass
  // (pres), with a leader where no place beside is free (renvoi), or beside
  // their dots else left out (sinon_omis). An end of a named wall left out
  // by the pass with a leader is tried over the dots. The named walls' ends
  // first apart (nommees_d_abord): before the other ends take the places
  // and ways out around them.
  enum class Sorte { obligatoire, nommee, autre };
  enum class Maniere { pres, renvoi, sinon_omis };
  struct Passe {
    Sorte sorte;
    Maniere maniere;
  };
  const std::vector<Passe> passes =
      nommees_d_abord ? std::vector<Passe>{{Sorte::obligatoire, Maniere::pres},
                                           {Sorte::nommee, Maniere::renvoi},
                                           {Sorte::obligatoire, Maniere::renvoi},
                                           {Sorte::autre, Maniere::sinon_omis}}
                      : std::vector<Passe>{{Sorte::obligatoire, Maniere::pres},
                                           {Sorte::obligatoire, Maniere::renvoi},
                                           {Sorte::autre, Maniere::sinon_omis}};
  const auto de_la_sorte = [&](std::size_t k, Sorte sorte) {
    const bool obligatoire = extremite[k] || nommee[k];
    switch (sorte) {
      case Sorte::obligatoire: return obligatoire;
      case Sorte::nommee: return static_cast<bool>(nommee[k]);
      case Sorte::autre: return !obligatoire;
    }
    return false;
  };
  std::vector<bool> fait(points.size(), false);
  for (const Passe& passe : passes)
    for (const std::size_t k : ordre_points) {
      if (fait[k] || !de_la_sorte(k, passe.sorte)) continue;
      const std::int32_t numero = s.M_LES_POINTS_JONCTION[k].NUMERO_POINT;
      NumeroEcrit e = numerotation.ecrire(numero, k, decalage, COULEUR_BLEU, passe.maniere == Maniere::renvoi);
      if (e == NumeroEcrit::omis && passe.maniere == Maniere::pres) continue;
      // An end of a wall the note names goes where its leader runs over
      // other points' dots rather than nowhere.
      if (e == NumeroEcrit::omis && passe.maniere == Maniere::renvoi && nommee[k])
        e = numerotation.ecrire_par_dessus_les_points(numero, k, COULEUR_BLEU);
      fait[k] = true;
      if (e == NumeroEcrit::omis) {
        omis = true;
        if (passe.maniere == Maniere::renvoi) manquants.push_back(numero);
        continue;
      }
      renvoi = renvoi || e == NumeroEcrit::renvoi;
      ecrits.insert(numero);
    }
  return ecrits;
}

// The rule by which a drawing of many points places and leaves out numbers,
// as the note's tables name the points: they list every junction point and
// every wall between two of them, the steps of a straight wall included,
// so the line says which points are numbered. An end that found no free
// place anywhere is named. Two sentences, each a paragraph of the note
// that its work text holds whole; the first names the drawing ("Dessin"
// under it).
std::array<std::string, 2> regle_numeros(std::string_view dessin, const std::vector<std::int32_t>& manquants) {
  std::string regle = std::string(dessin) +
      " : les numéros des points où une paroi s'arrête ou tourne, ou que trois parois ou plus se partagent, "
      "et ceux des extrémités des parois que la note nomme pour la contrainte tangente maximale, sont ";
  if (manquants.empty()) {
    regle += "tous écrits";
  } else {
    regle += "écrits, sauf ceux des points";
    for (std::size_t k = 0; k < manquants.size(); ++k)
      regle += (k == 0 ? " " : ", ") + std::to_string(manquants[k]);
    regle += " (aucune place libre)";
  }
  regle += ", à l'écart avec un trait de rappel vers leur point là où aucune place libre n'est trouvée près de lui.";
  return {regle,
          "Ceux des points qui ne font que découper une paroi droite en pas ne sont écrits que là où une place libre "
          "est trouvée près du point, les autres sont omis."};
}

// The walls the note names for the maximal shear stress of the load sets
// told for the section, each once, in the order of the load sets: for each,
// the last wall whose stress at either end is the largest, by the formula
// and in the order the note computes them.
std::vector<std::int32_t> parois_nommees(const CIS_CISAILLEMENT_SECTION& s) {
  std::vector<std::int32_t> parois;
  for (const ChargementCisaillement& c : chargements_cisaillement()) {
    const EffortsDeCalcul e = efforts_de_calcul(s, c.brut, c.fy, c.fz, c.mx);
    double maximum = 0.0;
    std::optional<std::int32_t> paroi;
    for (const CIS_PAROI& w : s.M_LES_PAROIS) {
      const std::array<double, 5> t = contraintes_paroi(w, e.fy, e.fz, e.cc);
      if (tient_le_maximum(maximum, t[3], t[4])) paroi = w.NUMERO_PAROI;
    }
    if (paroi && std::find(parois.begin(), parois.end(), *paroi) == parois.end()) parois.push_back(*paroi);
  }
  return parois;
}

// How many ends of the named walls the numbers written leave out.
std::size_t ends_nommes_manquants(const CIS_CISAILLEMENT_SECTION& s, const std::vector<std::int32_t>& parois,
                                  const std::set<std::int32_t>& numeros) {
  std::set<std::int32_t> manquants;
  for (const std::int32_t numero_paroi : parois)
    for (const CIS_PAROI& w : s.M_LES_PAROIS)
      if (w.NUMERO_PAROI == numero_paroi)
        for (const CIS_POINT_JONCTION_PAROIS* bout : {w.PT_POINT_DEBUT_PAROI, w.PT_POINT_FIN_PAROI})
          if (bout != nullptr && !numeros.contains(bout->NUMERO_POINT)) manquants.insert(bout->NUMERO_POINT);
  return manquants.size();
}

// One drawing of one result.
void dessiner_resultat(const CIS_CISAILLEMENT_SECTION& s, std::string_view nom_section, std::int32_t code,
                       std::string_view nom, bool large, bool& erreur) {
  const std::int32_t numero = ++shear_context().compteur_dessins_caracteristiques;
  // A section drawn afresh: the walls the note will name for its load sets.
  if (code == CODE_EPAISSEURS && !large) {
    numeros_epaisseurs() = NumerosEpaisseurs{};
    numeros_epaisseurs().section = &s;
    numeros_epaisseurs().parois_nommees = parois_nommees(s);
  }

  // The walls' own extent, wherever they are drawn.
  constexpr double INFINI = std::numeric_limits<double>::infinity();
  std::array<double, 2> emprise_y{INFINI, -INFINI}, emprise_z{INFINI, -INFINI};
  for (const CIS_PAROI& paroi : s.M_LES_PAROIS)
    for (const CIS_POINT_JONCTION_PAROIS* p : {paroi.PT_POINT_DEBUT_PAROI, paroi.PT_POINT_FIN_PAROI}) {
      if (p == nullptr) continue;
      emprise_y = {std::min(emprise_y[0], p->COORDONNEE_Y), std::max(emprise_y[1], p->COORDONNEE_Y)};
      emprise_z = {std::min(emprise_z[0], p->COORDONNEE_Z), std::max(emprise_z[1], p->COORDONNEE_Z)};
    }
  if (emprise_y[0] > emprise_y[1]) emprise_y = emprise_z = {0.0, 0.0};
  const double dy = std::max(emprise_y[1] - emprise_y[0], 0.1);
  const double dz = std::max(emprise_z[1] - emprise_z[0], 0.1);

  // The largest result is drawn as a tenth of the larger side.
  double echelle = 0.0;
  for (const EchelleResultat& e : ECHELLES)
    if (e.code == code) echelle = std::max(dy, dz) / 10.0 / std::max(s.*(e.maximum), e.plancher);

  const double marge = std::max(dy, dz) / 10.0;
  emprise_y = {emprise_y[0] - marge, emprise_y[1] + marge};
  emprise_z = {emprise_z[0] - marge, emprise_z[1] + marge};
  const double dy2 = std::max(emprise_y[1] - emprise_y[0], 0.1);
  const double dz2 = std::max(emprise_z[1] - emprise_z[0], 0.1);

  const std::array<double, 2> bornes_y{emprise_y[0] - dy2 / 5.0, emprise_y[1] + dy2 / 5.0};
  const std::array<double, 2> bornes_z{emprise_z[0] - dz2 / 5.0, emprise_z[1] + dz2 / 5.0};
  const std::string fichier = std::string(text::trim_right(nom_section)) +
                              std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(numero))) + "_" + std::string(nom) +
                              (large ? "_D.svg" : ".svg");
  const TitreDessin titre{"Dessin " + std::string(nom), code == CODE_TAU_MAXIMAL ? 4 : 3};
  std::string ecrit;
  if (!ouvrir_dessin_cisaillement(fichier, large, page_dessin(dy2, dz2), bornes_y, bornes_z, titre, erreur, &ecrit))
    return;

  // The centres, their names, the principal axes and the section axes with
  // their graduations come before the points' numbers, which keep off them.
  bool omis = false, renvoi = false;
  std::vector<std::int32_t> manquants;
  const auto dessiner = [&](bool nommees_d_abord) {
    for (const CIS_PAROI& paroi : s.M_LES_PAROIS) CIS_DESSINER_RESULTATS_PAROI(paroi, code, echelle);
    s.CIS_DESSINER_LIGNE_MOYENNE(emprise_y, emprise_z, false);
    dessiner_centre("CENTRE GRAVITE", ZONE_CENTRE_GRAVITE, s.M_YCG, s.M_ZCG, emprise_y, emprise_z);
    dessiner_centre("CENTRE TORSION", ZONE_CENTRE_TORSION, s.M_YCT_INITIAL, s.M_ZCT_INITIAL, emprise_y, emprise_z);
    s.CIS_DESSINER_REPERE_PRINCIPAL(emprise_y, emprise_z);
    dessiner_axes_cisaillement(emprise_y[1], emprise_z[1], dy2, dz2);
    if (code == CODE_EPAISSEURS) {
      NumerosEpaisseurs& n = numeros_epaisseurs();
      const std::size_t taille = large ? 1 : 0;
      n.numeros[taille] =
          numeroter_points(s, emprise_y, emprise_z, n.parois_nommees, nommees_d_abord, omis, renvoi, manquants);
      n.manquants[taille] = manquants;
      n.omis_ou_renvoi[taille] = omis || renvoi;
    }
    finir_dessin_cisaillement();
  };
  dessiner(false);
  // A drawing that leaves an end of a named wall out is drawn again, in
  // place, its named walls' ends apart before the others; kept where it
  // leaves fewer of them out, else drawn once more as at first.
  if (code == CODE_EPAISSEURS) {
    const NumerosEpaisseurs& n = numeros_epaisseurs();
    const std::size_t taille = large ? 1 : 0;
    const std::size_t avant = ends_nommes_manquants(s, n.parois_nommees, n.numeros[taille]);
    if (avant > 0 && rouvrir_dessin_cisaillement(ecrit, large, page_dessin(dy2, dz2), bornes_y, bornes_z, erreur)) {
      dessiner(true);
      if (ends_nommes_manquants(s, n.parois_nommees, n.numeros[taille]) >= avant &&
          rouvrir_dessin_cisaillement(ecrit, large, page_dessin(dy2, dz2), bornes_y, bornes_z, erreur))
        dessiner(false);
    }
  }
  // The rule line under the drawing it speaks of, true of it: the walls the
  // note names were known before it was drawn.
  if ((omis || renvoi) && !large)
    for (const std::string& phrase : regle_numeros("Dessin", manquants)) UTL_02_ECRIRE_TEXTE(phrase);
  dire_graduations_omises_cisaillement(large);
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view nom_section,
                                                                          std::int32_t code, std::string_view nom,
                                                                          bool large, bool& erreur) const {
  dessiner_resultat(*this, nom_section, code, nom, large, erreur);
}

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_LIGNE_MOYENNE(const std::array<double, 2>& emprise_y,
                                                          const std::array<double, 2>& emprise_z,
                                                          bool numerote) const {
  for (const CIS_PAROI& paroi : M_LES_PAROIS) dessiner_ligne_paroi(paroi, COULEUR_BLEU);
  const double sy = (emprise_y[1] - emprise_y[0]) / 50.0;
  const double sz = (emprise_z[1] - emprise_z[0]) / 50.0;
  for (const CIS_POINT_JONCTION_PAROIS& p : M_LES_POINTS_JONCTION) {
    const SvgPoint point{p.COORDONNEE_Y, p.COORDONNEE_Z};
    dessiner_point_jonction(point, COULEUR_BLEU);
    if (numerote) dessiner_numero_point(p.NUMERO_POINT, point, {sy, -sz}, COULEUR_BLEU);
  }
}

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_REPERE_PRINCIPAL(const std::array<double, 2>& emprise_y,
                                                             const std::array<double, 2>& emprise_z) const {
  const double h = std::min(emprise_y[1] - emprise_y[0], emprise_z[1] - emprise_z[0]) / 2.0;
  const double a = PI_REPERE * M_ANGLE_PRINCIPAL / 180.0;
  const SvgPoint g{M_YCG, M_ZCG};
  dessiner_axe_principal(g, h, a, 90.0 + M_ANGLE_PRINCIPAL, "Y");
  dessiner_axe_principal(g, h, a + QUART_TOUR_REPERE, 180.0 + M_ANGLE_PRINCIPAL, "Z");
}

}  // namespace kvo
