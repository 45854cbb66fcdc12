#include "input/data_precision.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "core/command_errors.h"
#include "core/format.h"
#include "core/run_context.h"
#include "core/text.h"
#include "input/reader_state.h"

namespace kvo {

namespace {

struct PrecisionState {
  NombreLu dernier;
  bool releve_ouvert = false;
  std::vector<NombreLu> coordonnees;
  std::map<std::string, EtendueSection, std::less<>> etendues;
  // The expressions evaluated to one value and not yet read, in their order
  // (a phrase is evaluated before its numbers are read): text and value.
  std::deque<std::pair<std::string, double>> expressions;
  // The efforts' warnings said: object, word and value.
  std::set<std::tuple<std::string, std::string, double>> efforts_dits;
  // Each section's coordinates that single precision changed.
  std::map<std::string, std::vector<CoordonneeEcrite>, std::less<>> ecrites;
  // Each section as read and as written.
  std::map<std::string, SectionEcrite, std::less<>> sections;
  // The number of the section's last point, while its numbers are noted.
  std::function<std::int32_t()> compteur_points;
  // The section whose figures are compared.
  std::string section_comparee;
  // Each set's load frame as read, by section and set.
  std::map<std::string, std::array<NombreLu, 3>, std::less<>> reperes;
  // Each set's efforts given in its frame, by section and set: as read, as
  // written, and whether one of them changes at the section by more than
  // single precision's own rounding of it; each by its entry and title.
  struct EffortsGardes {
    std::vector<EffortGarde> efforts;
    std::map<std::pair<std::int32_t, std::string>, std::size_t> par_titre;
    bool change = false;
  };
  std::map<std::string, EffortsGardes, std::less<>> efforts;
};

PrecisionState& etat() {
  static PrecisionState instance;
  return instance;
}

void reinitialiser() { etat() = PrecisionState(); }

const bool data_precision_registered = register_run_context("data_precision", &reinitialiser);

// The edit of a value with d significant digits, without blanks, without
// the trailing zeros of its digits (nor a point left alone).
std::string chiffres_significatifs(double valeur, int d) {
  std::string t(text::trim(fmt::edit_g(valeur, 40, d)));
  std::size_t fin_mantisse = t.find_first_of("EDed");
  std::string exposant;
  if (fin_mantisse == std::string::npos) {
    fin_mantisse = t.size();
  } else {
    exposant = t.substr(fin_mantisse);
  }
  std::string mantisse = t.substr(0, fin_mantisse);
  if (mantisse.find('.') != std::string::npos) {
    while (!mantisse.empty() && mantisse.back() == '0') mantisse.pop_back();
    if (!mantisse.empty() && mantisse.back() == '.') mantisse.pop_back();
  }
  return mantisse + exposant;
}

// A value read, as the messages write it: nine significant digits, those a
// single-precision value holds.
std::string texte_lue(double valeur) { return chiffres_significatifs(valeur, 9); }

// A distance or a part of the extent: two significant digits.
std::string texte_ecart(double valeur) { return std::string(text::trim(fmt::edit_e(valeur, 12, 2))); }

std::string nom_section(std::string_view nom) { return std::string(text::trim_right(nom)); }

// The number as the messages name it: "Y = 9999.85 lu en simple precision :
// 9999.84961", or "Y = (Y0-0.15) calcule en simple precision : 99999.8516
// pour 99999.85".
std::string nombre_nomme(const NombreLu& c) {
  std::string t = c.mot + " = ";
  if (!c.expression.empty()) {
    t += c.expression + " calcule en simple precision : " + texte_lue(c.lue);
    if (std::isfinite(c.ecrite)) t += " pour " + texte_reel(c.ecrite);
    return t;
  }
  if (std::isfinite(c.ecrite)) return t + texte_reel(c.ecrite) + " lu en simple precision : " + texte_lue(c.lue);
  return t + texte_lue(c.lue) + " calcule en simple precision";
}

// The remedy: the value written with D, or every real of the expression.
std::string remede(const NombreLu& c) {
  if (c.expression.empty() && std::isfinite(c.ecrite)) return texte_reel_d(c.ecrite);
  return "les reels avec D";
}

// A point written: its coordinates as written, what single precision moved
// them by, and, where the written value is not known, the most it may have.
struct PointEcrit {
  const NombreLu* y = nullptr;
  const NombreLu* z = nullptr;
  double ye = 0.0, ze = 0.0;  // as written (as read when not known)
  double dy = 0.0, dz = 0.0;  // read less written
  double by = 0.0, bz = 0.0;  // bound of a move not known
  bool deplace() const { return dy != 0.0 || dz != 0.0 || by != 0.0 || bz != 0.0; }
};

void poser(const NombreLu& c, const NombreLu*& n, double& e, double& d, double& b) {
  n = &c;
  const bool connue = std::isfinite(c.ecrite);
  e = connue ? c.ecrite : c.lue;
  d = c.simple && connue ? c.lue - c.ecrite : 0.0;
  b = c.simple && !connue ? ecart_simple_precision(c) : 0.0;
}

// The points of the coordinates read: a word Y... and the word Z... of the
// same ending (Y and Z, Y_CE and Z_CE, Y_OR and Z_OR) make one point.
std::vector<PointEcrit> points_ecrits(const std::vector<NombreLu>& coordonnees) {
  std::vector<PointEcrit> points;
  std::map<std::string, PointEcrit> en_cours;
  for (const NombreLu& c : coordonnees) {
    if (c.mot.empty()) continue;
    const char axe = static_cast<char>(std::toupper(static_cast<unsigned char>(c.mot[0])));
    if (axe != 'Y' && axe != 'Z') continue;
    PointEcrit& p = en_cours[c.mot.substr(1)];
    if (axe == 'Y') {
      poser(c, p.y, p.ye, p.dy, p.by);
    } else {
      poser(c, p.z, p.ze, p.dz, p.bz);
    }
    if (p.y != nullptr && p.z != nullptr) {
      points.push_back(p);
      p = PointEcrit{};
    }
  }
  return points;
}

// What single precision did to the lengths from one moved point: the other
// point whose distance changed most against itself.
struct Pire {
  double fraction = 0.0;
  double ecart = 0.0;     // the change of the vector between the points (m)
  double longueur = 0.0;  // the length between them as written (m)
  std::size_t autre = 0;
  bool connu = true;      // no move that is only bounded
  bool selon_y = true;    // the coordinate named is a y
  bool par_autre = false;  // the coordinate named is the other point's
};

Pire pire_longueur(const std::vector<PointEcrit>& points, std::size_t i) {
  const PointEcrit& p = points[i];
  Pire pire;
  for (std::size_t j = 0; j < points.size(); ++j) {
    if (j == i) continue;
    const PointEcrit& q = points[j];
    const double longueur = std::hypot(q.ye - p.ye, q.ze - p.ze);
    if (!(longueur > 0.0)) continue;
    const double cy = std::fabs(p.dy - q.dy) + p.by + q.by;
    const double cz = std::fabs(p.dz - q.dz) + p.bz + q.bz;
    const double ecart = std::hypot(cy, cz);
    const double fraction = ecart / longueur;
    if (fraction > pire.fraction) {
      // The coordinate named is the one of the two points that single
      // precision moved most (this point's first where they tie).
      const std::array<double, 4> moves{std::fabs(p.dy) + p.by, std::fabs(p.dz) + p.bz, std::fabs(q.dy) + q.by,
                                        std::fabs(q.dz) + q.bz};
      const std::size_t k = static_cast<std::size_t>(std::max_element(moves.begin(), moves.end()) - moves.begin());
      pire = Pire{fraction, ecart, longueur, j, p.by + q.by + p.bz + q.bz == 0.0, k % 2 == 0, k >= 2};
    }
  }
  return pire;
}

}  // namespace

double demi_pas_simple_precision(double valeur) {
  if (valeur == 0.0 || !std::isfinite(valeur)) return 0.0;
  // |valeur| in [2^(e-1), 2^e): single-precision numbers there are 2^(e-24)
  // apart, and the nearest one is at most half that away.
  int e = 0;
  (void)std::frexp(valeur, &e);
  return std::ldexp(1.0, e - 25);
}

double valeur_ecrite_terme() {
  const ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_ENTIER) return static_cast<double>(r.AND_VAR_ENTIER);
  // A double computed from single-precision terms carries its value on the
  // terms as written; one written, or computed from doubles, carries none.
  if (r.AND_VAR_TYPE == TYPE_REEL_D)
    return std::isfinite(r.AND_VAR_REEL_ECRIT) ? r.AND_VAR_REEL_ECRIT : r.AND_VAR_REEL_D;
  return std::isfinite(r.AND_VAR_REEL_ECRIT) ? r.AND_VAR_REEL_ECRIT : std::numeric_limits<double>::quiet_NaN();
}

void noter_nombre_lu(std::string_view mot, double lue, double ecrite, bool simple, bool coordonnee) {
  PrecisionState& e = etat();
  simple = simple || (std::isfinite(ecrite) && ecrite != lue);
  e.dernier = NombreLu{std::string(text::trim(mot)), lue, ecrite, simple, {}};
  e.dernier.coordonnee = coordonnee;
  if (e.releve_ouvert && e.compteur_points) e.dernier.points = e.compteur_points();
  // A number that an expression evaluated is named by it; the expressions
  // before it were not numbers read.
  const auto trouvee = std::find_if(e.expressions.begin(), e.expressions.end(),
                                    [lue](const auto& x) { return x.second == lue; });
  if (trouvee != e.expressions.end()) {
    e.dernier.expression = std::move(trouvee->first);
    e.expressions.erase(e.expressions.begin(), trouvee + 1);
  }
  if (e.releve_ouvert) e.coordonnees.push_back(e.dernier);
}

void noter_expression(std::string_view texte, double valeur) {
  auto& expressions = etat().expressions;
  // Those of a phrase are read before the next phrase is evaluated: a few
  // are enough.
  if (expressions.size() >= 64) expressions.pop_front();
  expressions.emplace_back(std::string(texte), valeur);
}

const NombreLu& dernier_nombre_lu() { return etat().dernier; }

void ouvrir_releve_coordonnees(std::function<std::int32_t()> compteur_points) {
  PrecisionState& e = etat();
  e.releve_ouvert = true;
  e.coordonnees.clear();
  e.compteur_points = std::move(compteur_points);
}

std::vector<NombreLu> fermer_releve_coordonnees() {
  PrecisionState& e = etat();
  e.releve_ouvert = false;
  e.compteur_points = nullptr;
  return std::exchange(e.coordonnees, {});
}

double ecart_simple_precision(const NombreLu& nombre) {
  if (!nombre.simple) return 0.0;
  if (std::isfinite(nombre.ecrite)) return std::fabs(nombre.lue - nombre.ecrite);
  return demi_pas_simple_precision(nombre.lue);
}

void controler_coordonnees_section(std::string_view nom, const std::vector<NombreLu>& coordonnees, bool& erreur) {
  noter_coordonnees_ecrites(nom, coordonnees);
  const std::vector<PointEcrit> points = points_ecrits(coordonnees);
  // One message per word and value: a coordinate repeated from point to
  // point is said once, by its worst length.
  struct Dit {
    const NombreLu* nombre;
    Pire pire;
    std::size_t autre;  // the point the length runs to
  };
  std::map<std::pair<std::string, double>, Dit> dits;
  std::vector<std::pair<std::string, double>> ordre;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].deplace()) continue;
    const Pire pire = pire_longueur(points, i);
    if (!(pire.fraction > kEcartAvertissement)) continue;
    // The coordinate named: the one single precision moved most, of this
    // point or of the other end of the length.
    const PointEcrit& p = points[pire.par_autre ? pire.autre : i];
    const std::size_t autre = pire.par_autre ? i : pire.autre;
    const NombreLu* c = pire.selon_y ? p.y : p.z;
    const std::pair<std::string, double> cle{c->mot, std::isfinite(c->ecrite) ? c->ecrite : c->lue};
    const auto [it, nouveau] = dits.try_emplace(cle, Dit{c, pire, autre});
    if (nouveau) {
      ordre.push_back(cle);
    } else if (pire.fraction > it->second.pire.fraction) {
      it->second = Dit{c, pire, autre};
    }
  }
  // The notes say each word once, by its worst value, with the count of
  // the others.
  struct PourLaNote {
    std::string message;
    double fraction = -1.0;
    int autres = -1;
  };
  std::map<std::string, PourLaNote> note;
  std::vector<std::string> mots;
  for (const auto& cle : ordre) {
    const Dit& d = dits.at(cle);
    const NombreLu& c = *d.nombre;
    const Pire& pire = d.pire;
    const bool refus = pire.connu && pire.fraction > kEcartRefus;
    const PointEcrit& autre = points[d.autre];
    std::string message = " Section " + nom_section(nom) + ", attribut " + nombre_nomme(c) + " (ecart " +
                          texte_ecart(pire.ecart) + " m, " + texte_ecart(pire.fraction) + " de la longueur " +
                          chiffres_significatifs(pire.longueur, 5) + " m jusqu au point " + autre.y->mot + " " +
                          texte_reel(autre.ye) + " " + autre.z->mot + " " + texte_reel(autre.ze) + ", plus de " +
                          (refus ? "1E-03" : "1E-05") + ") ; ecrire " + remede(c);
    if (refus) {
      KVO_ERREUR_COMMANDE(message, erreur);
      continue;
    }
    KVO_MESSAGE_AVERTISSEMENT(message);
    const auto [it, nouveau] = note.try_emplace(c.mot);
    if (nouveau) mots.push_back(c.mot);
    PourLaNote& n = it->second;
    ++n.autres;
    if (pire.fraction > n.fraction) {
      n.fraction = pire.fraction;
      n.message = std::move(message);
    }
  }
  for (const std::string& mot : mots) {
    const PourLaNote& n = note.at(mot);
    std::string texte = "ATTENTION :" + n.message;
    if (n.autres > 0)
      texte += " (et " + std::to_string(n.autres) + (n.autres > 1 ? " autres valeurs de " : " autre valeur de ") +
               mot + ")";
    queue_note_warning(texte);
  }
}

namespace {

// A printed figure read back (a D exponent as E); none for a field of
// asterisks or any text that is not one number.
std::optional<double> relire(std::string t) {
  for (char& ch : t)
    if (ch == 'D' || ch == 'd') ch = 'E';
  const std::string nombre(text::trim(t));
  char* fin = nullptr;
  const double v = std::strtod(nombre.c_str(), &fin);
  if (fin == nombre.c_str() || *fin != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Two printed figures that read as the same number: a value printed fixed
// where it reads back exactly and in exponent form otherwise ("0.0015" and
// "0.15000E-02") is one figure, not a change.
bool meme_nombre_imprime(const std::string& a, const std::string& b) {
  const std::optional<double> va = relire(a);
  const std::optional<double> vb = relire(b);
  return va && vb && *va == *vb;
}

std::string majuscules(std::string_view t) {
  std::string m(t);
  for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return m;
}

// What a figure is, by its name: a position along an axis ("y cdg (m)",
// "Centre Torsion en repere principal - Y"), an angle, or another figure.
enum class Genre { position, angle, autre };

Genre genre_de(std::string_view nom) {
  const std::string m = majuscules(nom);
  if (m.find("CDG") != std::string::npos || m.rfind("CENTRE", 0) == 0) return Genre::position;
  if (m.rfind("ANGLE", 0) == 0) return Genre::angle;
  return Genre::autre;
}

// The axis of a position: the first letter of its name ("y cdg") or of the
// word after its last dash ("... - Ycg"); 0 when none.
char axe_de(std::string_view nom) {
  const std::string m = majuscules(text::trim(nom));
  const std::size_t tiret = m.rfind("- ");
  const char a = tiret == std::string::npos ? (m.empty() ? '\0' : m[0]) : m[std::min(tiret + 2, m.size() - 1)];
  return a == 'Y' || a == 'Z' ? a : '\0';
}

// Whether the figure as read and as written differ beyond the noise of its
// computation (with the section's extent for a position).
bool differe(const CaracteristiqueImprimee& c, double etendue) {
  const std::string imprimee(text::trim(c.imprimee));
  const std::string sur_ecrites(text::trim(c.sur_ecrites));
  if (imprimee == sur_ecrites || meme_nombre_imprime(imprimee, sur_ecrites)) return false;
  const std::optional<double> a = c.lue ? c.lue : relire(imprimee);
  const std::optional<double> b = c.ecrite ? c.ecrite : relire(sur_ecrites);
  if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) return true;
  double echelle = std::max(std::fabs(*a), std::fabs(*b));
  switch (genre_de(c.nom)) {
    case Genre::position:
      if (etendue > 0.0 && std::isfinite(etendue)) echelle = etendue;
      break;
    case Genre::angle:
      // An angle turns the section's lever: its noise is that of a
      // position over the extent, kBruitCalcul of a radian.
      echelle = 180.0 / M_PI;
      break;
    case Genre::autre:
      break;
  }
  return std::fabs(*a - *b) > kBruitCalcul * echelle;
}

double etendue_comparee() {
  const PrecisionState& e = etat();
  const auto it = e.etendues.find(e.section_comparee);
  return it == e.etendues.end() ? 0.0 : it->second.etendue;
}

bool mot_est(const NombreLu& n, std::string_view mot) {
  const std::string m = majuscules(n.mot);
  if (mot.size() == 1) return m == mot;
  return m.compare(0, mot.size(), mot) == 0;
}

double ecrite_de(const NombreLu& n) { return n.simple && std::isfinite(n.ecrite) ? n.ecrite : n.lue; }

// The last number of the group with the word.
const NombreLu* dernier_de(const std::vector<const NombreLu*>& groupe, std::string_view mot) {
  const NombreLu* trouve = nullptr;
  for (const NombreLu* n : groupe)
    if (mot_est(*n, mot)) trouve = n;
  return trouve;
}

// Points made from the numbers of one group: their place as written.
void placer_groupe(const std::vector<const NombreLu*>& groupe, const std::vector<PointSection>& candidats,
                   std::vector<PointSection>& ecrits, std::vector<bool>& places, std::size_t premier) {
  const NombreLu* y = dernier_de(groupe, "Y");
  const NombreLu* z = dernier_de(groupe, "Z");
  const NombreLu* yc = dernier_de(groupe, "Y_CE");
  const NombreLu* zc = dernier_de(groupe, "Z_CE");
  const NombreLu* diam = dernier_de(groupe, "DIAM");
  const NombreLu* yo = dernier_de(groupe, "Y_OR");
  const NombreLu* zo = dernier_de(groupe, "Z_OR");
  const NombreLu* ye = dernier_de(groupe, "Y_EX");
  const NombreLu* ze = dernier_de(groupe, "Z_EX");
  for (std::size_t k = 0; k < candidats.size(); ++k) {
    const PointSection& p = candidats[k];
    PointSection& w = ecrits[premier + k];
    if (yc != nullptr && zc != nullptr) {
      // A circle or an arc: its centre as written, its radius scaled by its
      // diameter as written; a point off the circle is not its.
      const double rayon = diam != nullptr && diam->lue > 0.0 ? diam->lue / 2.0 : 0.0;
      const double echelle = rayon > 0.0 ? ecrite_de(*diam) / diam->lue : 1.0;
      const double dy = p.y - yc->lue;
      const double dz = p.z - zc->lue;
      const double tolerance = 1.0e-9 * (rayon + std::max(std::fabs(yc->lue), std::fabs(zc->lue)) + 1.0);
      if (rayon > 0.0 && std::fabs(std::hypot(dy, dz) - rayon) > tolerance) continue;
      w.y = ecrite_de(*yc) + dy * echelle;
      w.z = ecrite_de(*zc) + dz * echelle;
    } else if (yo != nullptr && zo != nullptr && ye != nullptr && ze != nullptr) {
      // A line of bars: its place between the ends as written.
      const double vy = ye->lue - yo->lue;
      const double vz = ze->lue - zo->lue;
      const double l2 = vy * vy + vz * vz;
      if (!(l2 > 0.0)) continue;
      const double t = ((p.y - yo->lue) * vy + (p.z - zo->lue) * vz) / l2;
      const double py = p.y - yo->lue - t * vy;
      const double pz = p.z - zo->lue - t * vz;
      const double tolerance =
          1.0e-9 * (std::sqrt(l2) + std::max(std::fabs(yo->lue), std::fabs(zo->lue)) + 1.0);
      if (std::hypot(py, pz) > tolerance) continue;
      w.y = ecrite_de(*yo) + t * (ecrite_de(*ye) - ecrite_de(*yo)) + py;
      w.z = ecrite_de(*zo) + t * (ecrite_de(*ze) - ecrite_de(*zo)) + pz;
    } else if (y != nullptr && z != nullptr) {
      // A point: its Y and Z, for the one point made of them.
      if (k != 0 || p.y != y->lue || p.z != z->lue) continue;
      w.y = ecrite_de(*y);
      w.z = ecrite_de(*z);
    } else {
      continue;
    }
    places[premier + k] = true;
  }
}

}  // namespace

std::vector<PointSection> points_comme_ecrits(const std::vector<NombreLu>& nombres,
                                              const std::vector<PointSection>& points) {
  std::vector<std::size_t> ordre(points.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](std::size_t a, std::size_t b) { return points[a].numero < points[b].numero; });
  std::vector<PointSection> tries;
  tries.reserve(points.size());
  for (std::size_t i : ordre) tries.push_back(points[i]);
  std::vector<PointSection> ecrits = tries;
  std::vector<bool> places(tries.size(), false);
  // The numbers read between two points made form a group; the points made
  // after a group and before the next are made from it.
  std::size_t debut = 0;
  while (debut < nombres.size()) {
    std::size_t fin = debut;
    std::vector<const NombreLu*> groupe;
    while (fin < nombres.size() && nombres[fin].points == nombres[debut].points) groupe.push_back(&nombres[fin++]);
    const std::int32_t apres = nombres[debut].points;
    const std::int32_t jusqu_a =
        fin < nombres.size() ? nombres[fin].points : std::numeric_limits<std::int32_t>::max();
    const auto premier = std::upper_bound(tries.begin(), tries.end(), apres,
                                          [](std::int32_t n, const PointSection& p) { return n < p.numero; });
    const auto dernier = std::upper_bound(premier, tries.end(), jusqu_a,
                                          [](std::int32_t n, const PointSection& p) { return n < p.numero; });
    placer_groupe(groupe, std::vector<PointSection>(premier, dernier), ecrits, places,
                  static_cast<std::size_t>(premier - tries.begin()));
    debut = fin;
  }
  // A mirror image takes the image of its point as written.
  std::map<std::pair<double, double>, std::size_t> par_place;
  for (std::size_t i = 0; i < tries.size(); ++i)
    if (places[i]) par_place.try_emplace({std::fabs(tries[i].y), std::fabs(tries[i].z)}, i);
  for (std::size_t i = 0; i < tries.size(); ++i) {
    if (places[i]) continue;
    const auto it = par_place.find({std::fabs(tries[i].y), std::fabs(tries[i].z)});
    if (it == par_place.end()) continue;
    const PointSection& q = tries[it->second];
    const PointSection& qw = ecrits[it->second];
    ecrits[i].y = tries[i].y == q.y ? qw.y : -qw.y;
    ecrits[i].z = tries[i].z == q.z ? qw.z : -qw.z;
  }
  return ecrits;
}

EtendueSection etendue_points(const std::vector<PointSection>& points) {
  constexpr double infini = std::numeric_limits<double>::infinity();
  double y0 = infini, z0 = infini, y1 = -infini, z1 = -infini;
  for (const PointSection& p : points) {
    if (!std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    y0 = std::min(y0, p.y);
    z0 = std::min(z0, p.z);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, p.z);
  }
  if (!(y0 <= y1) || !(z0 <= z1)) return {};
  return {std::max(y1 - y0, z1 - z0), 0.5 * (y0 + y1), 0.5 * (z0 + z1)};
}

void noter_section_ecrite(std::string_view nom, const std::vector<NombreLu>& nombres,
                          const std::vector<PointSection>& points) {
  SectionEcrite s;
  std::vector<PointSection> lus = points;
  std::stable_sort(lus.begin(), lus.end(), [](const PointSection& a, const PointSection& b) { return a.numero < b.numero; });
  const std::vector<PointSection> ecrits = points_comme_ecrits(nombres, points);
  s.lue = etendue_points(lus);
  s.ecrite = etendue_points(ecrits);
  for (std::size_t i = 0; i < lus.size(); ++i) {
    if (ecrits[i].y == lus[i].y && ecrits[i].z == lus[i].z) continue;
    s.deplaces.push_back(ecrits[i]);
    s.lus.push_back(lus[i]);
  }
  // The coordinate that single precision moved most along each axis.
  double plus_y = 0.0, plus_z = 0.0;
  for (const NombreLu& n : nombres) {
    if (!n.coordonnee || !n.simple || !std::isfinite(n.ecrite) || n.mot.empty()) continue;
    const double d = std::fabs(n.lue - n.ecrite);
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(n.mot[0])));
    if (a == 'Y' && d > plus_y) {
      plus_y = d;
      s.mot_y = n;
    } else if (a == 'Z' && d > plus_z) {
      plus_z = d;
      s.mot_z = n;
    }
  }
  etat().sections[std::string(text::trim_right(nom))] = std::move(s);
}

const SectionEcrite* section_ecrite(std::string_view nom) {
  const auto& sections = etat().sections;
  const auto it = sections.find(text::trim_right(nom));
  return it == sections.end() ? nullptr : &it->second;
}

bool SectionEcrite::deplacee_au_dela_de_son_arrondi() const {
  const double arrondi = static_cast<double>(std::numeric_limits<float>::epsilon()) * lue.etendue;
  for (std::size_t i = 0; i < deplaces.size() && i < lus.size(); ++i)
    if (std::fabs(deplaces[i].y - lus[i].y) > arrondi || std::fabs(deplaces[i].z - lus[i].z) > arrondi) return true;
  return false;
}

std::optional<std::array<double, 2>> point_ecrit(const SectionEcrite& section, std::int32_t numero) {
  const auto it = std::lower_bound(section.deplaces.begin(), section.deplaces.end(), numero,
                                   [](const PointSection& p, std::int32_t n) { return p.numero < n; });
  if (it == section.deplaces.end() || it->numero != numero) return std::nullopt;
  return std::array<double, 2>{it->y, it->z};
}

std::optional<std::array<double, 2>> point_ecrit_en(const SectionEcrite& section, double y, double z) {
  for (std::size_t i = 0; i < section.lus.size(); ++i)
    if (section.lus[i].y == y && section.lus[i].z == z)
      return std::array<double, 2>{section.deplaces[i].y, section.deplaces[i].z};
  return std::nullopt;
}

ComparaisonSection::ComparaisonSection(std::string_view nom_section)
    : precedente_(std::exchange(etat().section_comparee, std::string(text::trim_right(nom_section)))) {}

ComparaisonSection::~ComparaisonSection() { etat().section_comparee = precedente_; }

void noter_coordonnees_ecrites(std::string_view nom, const std::vector<NombreLu>& coordonnees) {
  std::vector<CoordonneeEcrite> changees;
  for (const NombreLu& c : coordonnees)
    if (c.simple && std::isfinite(c.ecrite) && c.ecrite != c.lue) changees.push_back({c.mot, c.lue, c.ecrite});
  auto& ecrites = etat().ecrites;
  const std::string cle(text::trim_right(nom));
  if (changees.empty()) {
    ecrites.erase(cle);
  } else {
    ecrites[cle] = std::move(changees);
  }
}

const std::vector<CoordonneeEcrite>& coordonnees_ecrites(std::string_view nom) {
  static const std::vector<CoordonneeEcrite> aucune;
  const auto& ecrites = etat().ecrites;
  const auto it = ecrites.find(text::trim_right(nom));
  return it == ecrites.end() ? aucune : it->second;
}

std::string message_caracteristique(std::string_view objet, const CaracteristiqueImprimee& c,
                                    const std::vector<CoordonneeEcrite>& ecrites) {
  if (!differe(c, etendue_comparee())) return {};
  const std::string imprimee(text::trim(c.imprimee));
  const std::string sur_ecrites(text::trim(c.sur_ecrites));
  std::string message = std::string(text::trim_right(objet)) + ", " + c.nom + " calcule en simple precision : " +
                        imprimee + " pour " + sur_ecrites + " sur les coordonnees ecrites ; ecrire les coordonnees avec D";
  // The coordinate named: the one single precision moved most along the
  // axis the figure depends on (that of a position, z for the inertia about
  // y, y for the inertia about z), else along either.
  const std::string m = majuscules(c.nom);
  char axe = genre_de(c.nom) == Genre::position ? axe_de(c.nom) : '\0';
  if (m.rfind("INERTIE Y", 0) == 0) axe = 'Z';
  if (m.rfind("INERTIE Z", 0) == 0) axe = 'Y';
  const auto plus_deplacee = [&](char selon) {
    const CoordonneeEcrite* nommee = nullptr;
    for (const CoordonneeEcrite& e : ecrites) {
      if (selon != '\0' && (e.mot.empty() || std::toupper(static_cast<unsigned char>(e.mot[0])) != selon)) continue;
      if (nommee == nullptr || std::fabs(e.lue - e.ecrite) > std::fabs(nommee->lue - nommee->ecrite)) nommee = &e;
    }
    return nommee;
  };
  const CoordonneeEcrite* nommee = plus_deplacee(axe);
  if (nommee == nullptr) nommee = plus_deplacee('\0');
  if (nommee != nullptr)
    message += " (" + nommee->mot + " = " + texte_reel(nommee->ecrite) + " : " + texte_reel_d(nommee->ecrite) + ")";
  return message;
}

std::vector<std::string> avertir_caracteristiques(std::string_view objet,
                                                  const std::vector<CaracteristiqueImprimee>& caracteristiques,
                                                  const std::vector<CoordonneeEcrite>& ecrites) {
  std::vector<std::string> pour_les_notes;
  for (const CaracteristiqueImprimee& c : caracteristiques) {
    const std::string message = message_caracteristique(objet, c, ecrites);
    if (message.empty()) continue;
    KVO_MESSAGE_AVERTISSEMENT(message);
    pour_les_notes.push_back("ATTENTION :" + message);
  }
  return pour_les_notes;
}

void noter_etendue_section(std::string_view nom, const EtendueSection& etendue) {
  etat().etendues[std::string(text::trim_right(nom))] = etendue;
}

std::optional<EtendueSection> etendue_section(std::string_view nom) {
  const auto& etendues = etat().etendues;
  const auto it = etendues.find(text::trim_right(nom));
  if (it == etendues.end()) return std::nullopt;
  return it->second;
}

void controler_effort_porte(const std::vector<NombreLu>& nombres, const std::vector<std::string>& objets,
                            const Porteur& porter, double etendue, bool& erreur,
                            const std::vector<std::optional<NombreLu>>& nommes) {
  // The effort carried with the numbers read, or with each one read alone
  // (lu_seul) and the others as written (or as far as single precision may
  // put them).
  const auto porte = [&](std::size_t lu_seul, bool tous_lus) {
    std::vector<double> v(nombres.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      const NombreLu& n = nombres[i];
      const double ecrite = std::isfinite(n.ecrite) ? n.ecrite : n.lue + ecart_simple_precision(n);
      v[i] = (tous_lus || i == lu_seul || !n.simple) ? n.lue : ecrite;
    }
    return porter(v);
  };
  const auto grandeur = [&](const EffortPorte& e) {
    double g = 0.0;
    for (double f : e.forces) g = std::max(g, std::fabs(f) * etendue);
    for (double m : e.moments) g = std::max(g, std::fabs(m));
    return g;
  };
  const auto difference = [](const EffortPorte& a, const EffortPorte& b) {
    EffortPorte d = a;
    for (std::size_t i = 0; i < d.forces.size() && i < b.forces.size(); ++i) d.forces[i] -= b.forces[i];
    for (std::size_t i = 0; i < d.moments.size() && i < b.moments.size(); ++i) d.moments[i] -= b.moments[i];
    return d;
  };
  const EffortPorte ecrit = porte(nombres.size(), false);
  const double ecart = grandeur(difference(porte(nombres.size(), true), ecrit));
  const double taille = grandeur(ecrit);
  if (!(ecart > kEcartAvertissement * taille)) return;
  std::size_t pire = nombres.size();
  double pire_ecart = -1.0;
  bool connu = true;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (!nombres[i].simple) continue;
    connu = connu && std::isfinite(nombres[i].ecrite);
    const double d = grandeur(difference(porte(i, false), ecrit));
    if (d > pire_ecart) {
      pire = i;
      pire_ecart = d;
    }
  }
  if (pire >= nombres.size()) return;
  const NombreLu& nombre = pire < nommes.size() && nommes[pire] ? *nommes[pire] : nombres[pire];
  const std::string objet(text::trim(pire < objets.size() ? objets[pire] : std::string()));
  const double fraction = taille > 0.0 ? ecart / taille : 1.0;
  const bool refus = connu && fraction > kEcartRefus;
  if (!etat().efforts_dits.emplace(objet, nombre.mot, nombre.lue).second && !refus) return;
  const std::string message = " " + objet + " : " + nombre_nomme(nombre) + " (l effort porte a la section change de " +
                              texte_ecart(fraction) + " de sa valeur, plus de " + (refus ? "1E-03" : "1E-05") +
                              ") ; ecrire " + remede(nombre);
  if (refus) {
    KVO_ERREUR_COMMANDE(message, erreur);
    return;
  }
  KVO_MESSAGE_AVERTISSEMENT(message);
  queue_note_warning("ATTENTION :" + message);
}

std::vector<NombreLu> place_section(const SectionEcrite& section, std::vector<std::optional<NombreLu>>& nommes) {
  nommes.clear();
  if (!section.deplacee()) return {};
  const auto place = [](const char* mot, double lue, double ecrite) {
    NombreLu n{mot, lue, ecrite, lue != ecrite, {}};
    n.coordonnee = true;
    return n;
  };
  nommes = {section.mot_y, section.mot_z};
  return {place("Y", section.lue.y_milieu, section.ecrite.y_milieu),
          place("Z", section.lue.z_milieu, section.ecrite.z_milieu)};
}

void noter_repere_ecrit(std::string_view nom_section, std::string_view nom,
                        const std::array<NombreLu, 3>& repere) {
  etat().reperes[std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom))] = repere;
}

std::optional<std::array<NombreLu, 3>> repere_ecrit(std::string_view nom_section, std::string_view nom) {
  const auto& reperes = etat().reperes;
  const auto it = reperes.find(std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom)));
  if (it == reperes.end()) return std::nullopt;
  return it->second;
}

namespace {

std::string cle_sollicitations_ecrites(std::string_view nom_section, std::string_view nom_sollicitations) {
  return std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom_sollicitations));
}

}  // namespace

bool effort_porte_change(const std::vector<NombreLu>& nombres, const Porteur& porter, double etendue) {
  std::vector<double> lus(nombres.size());
  std::vector<double> ecrits(nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const NombreLu& n = nombres[i];
    lus[i] = n.lue;
    ecrits[i] = n.simple && std::isfinite(n.ecrite) ? n.ecrite : n.lue;
  }
  if (lus == ecrits) return false;
  const EffortPorte lu = porter(lus);
  const EffortPorte ecrit = porter(ecrits);
  double ecart = 0.0;
  double taille = 0.0;
  for (std::size_t i = 0; i < lu.forces.size() && i < ecrit.forces.size(); ++i) {
    ecart = std::max(ecart, std::fabs(lu.forces[i] - ecrit.forces[i]) * etendue);
    taille = std::max(taille, std::fabs(ecrit.forces[i]) * etendue);
  }
  for (std::size_t i = 0; i < lu.moments.size() && i < ecrit.moments.size(); ++i) {
    ecart = std::max(ecart, std::fabs(lu.moments[i] - ecrit.moments[i]));
    taille = std::max(taille, std::fabs(ecrit.moments[i]));
  }
  return ecart > static_cast<double>(std::numeric_limits<float>::epsilon()) * taille;
}

void noter_effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations, EffortGarde effort) {
  auto& gardes = etat().efforts[cle_sollicitations_ecrites(nom_section, nom_sollicitations)];
  gardes.change = gardes.change || effort.ecrit.change;
  gardes.par_titre[{effort.entree, effort.titre}] = gardes.efforts.size();
  gardes.efforts.push_back(std::move(effort));
}

const EffortGarde* effort_garde(std::string_view nom_section, std::string_view nom_sollicitations,
                                std::int32_t entree, std::string_view titre) {
  const auto& efforts = etat().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  if (it == efforts.end()) return nullptr;
  const auto trouve = it->second.par_titre.find({entree, std::string(titre)});
  return trouve == it->second.par_titre.end() ? nullptr : &it->second.efforts[trouve->second];
}

bool efforts_changes(std::string_view nom_section, std::string_view nom_sollicitations) {
  const auto& efforts = etat().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  return it != efforts.end() && it->second.change;
}

std::optional<EffortEcrit> effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                                        const std::array<double, 3>& effort) {
  const auto& efforts = etat().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  if (it == efforts.end()) return std::nullopt;
  const auto& gardes = it->second.efforts;
  for (const auto& e : gardes)
    if (e.lu == effort) return e.ecrit;
  // A factored effort: each component the effort's times one factor, to
  // the rounding of the product (a sum of two efforts is further off by
  // far more than that).
  double taille = 0.0;
  for (double v : effort) taille = std::max(taille, std::fabs(v));
  for (const auto& e : gardes) {
    std::size_t j = 0;
    for (std::size_t k = 1; k < 3; ++k)
      if (std::fabs(e.lu[k]) > std::fabs(e.lu[j])) j = k;
    if (e.lu[j] == 0.0) continue;
    const double facteur = effort[j] / e.lu[j];
    bool proportionnel = true;
    for (std::size_t k = 0; k < 3; ++k)
      proportionnel = proportionnel && std::fabs(effort[k] - facteur * e.lu[k]) <= 1.0e-12 * taille;
    if (!proportionnel) continue;
    EffortEcrit ecrit = e.ecrit;
    for (double& v : ecrit.valeurs) v *= facteur;
    return ecrit;
  }
  return std::nullopt;
}

std::string texte_reel(double valeur) {
  const double grandeur = std::fabs(valeur);
  if (!std::isfinite(valeur) || valeur == 0.0 || grandeur < 1.0e-4 || grandeur >= 1.0e15)
    return chiffres_significatifs(valeur, 15);
  // Fixed point with 15 significant digits, as the data hold them, less
  // the trailing zeros of its decimals.
  const int chiffres = static_cast<int>(std::floor(std::log10(grandeur))) + 1;
  std::string t(text::trim(fmt::edit_f(valeur, 0, std::max(0, 15 - chiffres))));
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  if (t.rfind("-.", 0) == 0) t.insert(1, "0");
  if (t.rfind(".", 0) == 0) t.insert(0, "0");
  return t;
}

std::string texte_reel_d(double valeur) {
  std::string t = texte_reel(valeur);
  const std::size_t e = t.find('E');
  if (e != std::string::npos) {
    t[e] = 'D';
    return t;
  }
  return t + "D0";
}

}  // namespace kvo
