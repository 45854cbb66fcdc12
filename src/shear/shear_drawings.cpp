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
// Named after the ends (nommees_apres), the ends of the walls are first
// numbered alone, as in the drawing that no wall was yet named for, so
// that each of them stands where it stood there, and the ends of the named
// walls come next, in the order the note named the walls, before the
// points inside the walls.
// Returns the numbers written; omis tells whether any was left out, renvoi
// whether any stands apart with its leader, and manquants lists the numbers
// of the ends left out (none found a place).
std::set<std::int32_t> numeroter_points(const CIS_CISAILLEMENT_SECTION& s, const std::array<double, 2>& emprise_y,
                                        const std::array<double, 2>& emprise_z,
                                        const std::vector<std::int32_t>& parois_nommees, bool nommees_apres,
                                        bool& omis, bool& renvoi, std::vector<std::int32_t>& manquants) {
  const SvgPoint decalage{(emprise_y[1] - emprise_y[0]) / 50.0, -(emprise_z[1] - emprise_z[0]) / 50.0};
  const std::vector<bool> extremite = extremites_parois(s);
  std::vector<bool> nommee(extremite.size(), false);
  // The named walls' ends in the order the note named the walls, each wall
  // from its start to its end.
  std::vector<std::size_t> ordre_nommees;
  for (const std::int32_t numero_paroi : parois_nommees)
    for (const CIS_PAROI& w : s.M_LES_PAROIS) {
      if (w.NUMERO_PAROI != numero_paroi) continue;
      for (const CIS_POINT_JONCTION_PAROIS* bout : {w.PT_POINT_DEBUT_PAROI, w.PT_POINT_FIN_PAROI})
        if (const std::optional<std::size_t> k = rang_point(s, bout); k && !nommee[*k]) {
          nommee[*k] = true;
          ordre_nommees.push_back(*k);
        }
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
  // by the pass with a leader is tried over the dots where it may be
  // (par_dessus), else said missing where the pass may say so (dit).
  enum class Sorte { extremite, nommee, obligatoire, autre };
  enum class Maniere { pres, renvoi, sinon_omis };
  struct Passe {
    Sorte sorte;
    Maniere maniere;
    bool par_dessus;
  };
  const std::vector<Passe> passes =
      nommees_apres ? std::vector<Passe>{{Sorte::extremite, Maniere::pres, false},
                                         {Sorte::extremite, Maniere::renvoi, false},
                                         {Sorte::nommee, Maniere::pres, false},
                                         {Sorte::nommee, Maniere::renvoi, true},
                                         {Sorte::autre, Maniere::sinon_omis, false}}
                    : std::vector<Passe>{{Sorte::obligatoire, Maniere::pres, false},
                                         {Sorte::obligatoire, Maniere::renvoi, true},
                                         {Sorte::autre, Maniere::sinon_omis, false}};
  const auto de_la_sorte = [&](std::size_t k, Sorte sorte) {
    switch (sorte) {
      case Sorte::extremite: return static_cast<bool>(extremite[k]);
      case Sorte::nommee: return static_cast<bool>(nommee[k]);
      case Sorte::obligatoire: return extremite[k] || nommee[k];
      case Sorte::autre: return !extremite[k] && !nommee[k];
    }
    return false;
  };
  std::vector<bool> fait(points.size(), false);
  for (const Passe& passe : passes)
    for (const std::size_t k : passe.sorte == Sorte::nommee ? ordre_nommees : ordre_points) {
      if (fait[k] || !de_la_sorte(k, passe.sorte)) continue;
      const std::int32_t numero = s.M_LES_POINTS_JONCTION[k].NUMERO_POINT;
      NumeroEcrit e = numerotation.ecrire(numero, k, decalage, COULEUR_BLEU, passe.maniere == Maniere::renvoi);
      if (e == NumeroEcrit::omis && passe.maniere == Maniere::pres) continue;
      // An end of a wall the note names, which the rule line says is
      // written, goes where its leader runs over other points' dots
      // rather than nowhere.
      if (e == NumeroEcrit::omis && passe.maniere == Maniere::renvoi && nommee[k]) {
        // Numbered with the ends alone, it is tried again with the named.
        if (!passe.par_dessus) continue;
        e = numerotation.ecrire_par_dessus_les_points(numero, k, COULEUR_BLEU);
      }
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

// The wall the note names for the maximal shear stress of the load set just
// computed: the last wall whose stress at either end is the largest.
std::optional<std::int32_t> paroi_tau_maximal(const CIS_CISAILLEMENT_SECTION& s) {
  std::optional<std::int32_t> paroi;
  for (const CIS_PAROI& w : s.M_LES_PAROIS)
    if (w.TAU_MAX_ORI == s.M_MAX_TAU || w.TAU_MAX_EXT == s.M_MAX_TAU) paroi = w.NUMERO_PAROI;
  return paroi;
}

// Whether the drawing holds the numbers of both ends of the wall.
bool extremites_numerotees(const CIS_CISAILLEMENT_SECTION& s, std::int32_t numero_paroi,
                           const std::set<std::int32_t>& numeros) {
  for (const CIS_PAROI& w : s.M_LES_PAROIS)
    if (w.NUMERO_PAROI == numero_paroi)
      return w.PT_POINT_DEBUT_PAROI != nullptr && w.PT_POINT_FIN_PAROI != nullptr &&
             numeros.contains(w.PT_POINT_DEBUT_PAROI->NUMERO_POINT) &&
             numeros.contains(w.PT_POINT_FIN_PAROI->NUMERO_POINT);
  return true;
}

// One drawing of one result. A drawing made anew (reprise: the file as
// first written) replaces that file and writes nothing into the note.
void dessiner_resultat(const CIS_CISAILLEMENT_SECTION& s, std::string_view nom_section, std::int32_t code,
                       std::string_view nom, bool large, bool& erreur, const std::string* reprise = nullptr,
                       bool nommees_apres = false) {
  const std::int32_t numero = reprise != nullptr ? 0 : ++shear_context().compteur_dessins_caracteristiques;
  // A section drawn afresh: the note has named none of its walls yet.
  if (code == CODE_EPAISSEURS && !large && reprise == nullptr) {
    numeros_epaisseurs() = NumerosEpaisseurs{};
    numeros_epaisseurs().section = &s;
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
  std::string ecrit;
  if (reprise != nullptr) {
    if (!rouvrir_dessin_cisaillement(*reprise, large, page_dessin(dy2, dz2), bornes_y, bornes_z, erreur)) return;
  } else {
    const std::string fichier = std::string(text::trim_right(nom_section)) +
                                std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(numero))) + "_" +
                                std::string(nom) + (large ? "_D.svg" : ".svg");
    const TitreDessin titre{"Dessin " + std::string(nom), code == CODE_TAU_MAXIMAL ? 4 : 3};
    if (!ouvrir_dessin_cisaillement(fichier, large, page_dessin(dy2, dz2), bornes_y, bornes_z, titre, erreur,
                                    &ecrit))
      return;
  }

  // The centres, their names and the principal axes come before the
  // points' numbers, which keep off them.
  for (const CIS_PAROI& paroi : s.M_LES_PAROIS) CIS_DESSINER_RESULTATS_PAROI(paroi, code, echelle);
  s.CIS_DESSINER_LIGNE_MOYENNE(emprise_y, emprise_z, false);
  dessiner_centre("CENTRE GRAVITE", ZONE_CENTRE_GRAVITE, s.M_YCG, s.M_ZCG, emprise_y, emprise_z);
  dessiner_centre("CENTRE TORSION", ZONE_CENTRE_TORSION, s.M_YCT_INITIAL, s.M_ZCT_INITIAL, emprise_y, emprise_z);
  s.CIS_DESSINER_REPERE_PRINCIPAL(emprise_y, emprise_z);
  bool omis = false, renvoi = false;
  std::vector<std::int32_t> manquants;
  if (code == CODE_EPAISSEURS) {
    NumerosEpaisseurs& n = numeros_epaisseurs();
    const std::size_t taille = large ? 1 : 0;
    if (reprise == nullptr) n.fichiers[taille] = ecrit;
    n.numeros[taille] = numeroter_points(s, emprise_y, emprise_z, n.parois_nommees, nommees_apres, omis, renvoi,
                                         manquants);
    n.manquants[taille] = manquants;
    n.omis_ou_renvoi[taille] = omis || renvoi;
  }
  fermer_dessin_cisaillement(emprise_y[1], emprise_z[1], dy2, dz2);
  if ((omis || renvoi) && !large && reprise == nullptr) {
    for (const std::string& phrase : regle_numeros("Dessin", manquants)) UTL_02_ECRIRE_TEXTE(phrase);
    numeros_epaisseurs().regle_ecrite = true;
    numeros_epaisseurs().dits_omis.insert(manquants.begin(), manquants.end());
  }
}

// After the stresses of a load set: the thickness drawings that lack a
// number of the ends of the wall the note has just named for the maximal
// shear stress are made anew with them. The note's rule line, written
// under the first drawing, says those ends are numbered, and names the
// walls' ends that drawing left out: a drawing made anew holds the named
// walls' ends, apart with a leader over the dots where no other way is
// found, and every end the first drawing held. Only an end that finds no
// place even so (every way out through a text or another leader) is named,
// under the wall just named, in the rule written again for them.
void numeroter_paroi_nommee(const CIS_CISAILLEMENT_SECTION& s, std::string_view nom_section, bool& erreur) {
  NumerosEpaisseurs& n = numeros_epaisseurs();
  const std::optional<std::int32_t> paroi = paroi_tau_maximal(s);
  if (!paroi || n.section != &s) return;
  bool nouvelle = false;
  for (const bool large : {false, true}) {
    const std::size_t taille = large ? 1 : 0;
    if (n.fichiers[taille].empty() || extremites_numerotees(s, *paroi, n.numeros[taille])) continue;
    if (!nouvelle) n.parois_nommees.push_back(*paroi);
    nouvelle = true;
    const std::string fichier = n.fichiers[taille];
    const std::vector<std::int32_t> avant = n.manquants[taille];
    bool rouvert_en_erreur = false;
    dessiner_resultat(s, nom_section, CODE_EPAISSEURS, "", large, rouvert_en_erreur, &fichier);
    erreur = erreur || rouvert_en_erreur;
    if (rouvert_en_erreur) continue;
    // The drawing made anew must hold the ends of every wall named, and
    // leave out no end that it held before, as the rule line under it says:
    // where it does not, it is made anew once more, its ends numbered as
    // at first and the named walls' ends after them.
    bool tenu = true;
    for (const std::int32_t nommee : n.parois_nommees)
      tenu = tenu && extremites_numerotees(s, nommee, n.numeros[taille]);
    for (const std::int32_t p : n.manquants[taille])
      tenu = tenu && std::find(avant.begin(), avant.end(), p) != avant.end();
    if (!tenu) dessiner_resultat(s, nom_section, CODE_EPAISSEURS, "", large, erreur, &fichier, true);
  }
  if (!nouvelle) return;
  // The drawings made anew against what the note has said of them: an end
  // they leave out that no line has named, or numbers left out or apart
  // with no rule line written, and the rule is written again for them,
  // under the wall just named.
  bool a_dire = false;
  std::set<std::int32_t> omis;
  for (const std::size_t taille : {std::size_t{0}, std::size_t{1}}) {
    if (n.fichiers[taille].empty()) continue;
    a_dire = a_dire || (n.omis_ou_renvoi[taille] && !n.regle_ecrite);
    for (const std::int32_t p : n.manquants[taille]) {
      a_dire = a_dire || !n.dits_omis.contains(p);
      omis.insert(p);
    }
  }
  if (!a_dire) return;
  // The ends the two drawings now leave out, in the order of their numbers.
  for (const std::string& phrase :
       regle_numeros("Dessin Epaisseurs_parois", std::vector<std::int32_t>(omis.begin(), omis.end())))
    UTL_02_ECRIRE_TEXTE(phrase);
  n.dits_omis.insert(omis.begin(), omis.end());
  n.regle_ecrite = true;
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view nom_section,
                                                                          std::int32_t code, std::string_view nom,
                                                                          bool large, bool& erreur) const {
  if (code == CODE_TAU_MAXIMAL && !large) numeroter_paroi_nommee(*this, nom_section, erreur);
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
