// The study as written (study_as_written.h): the section as written built
// once from its words, a set's frame and efforts as written, and the one
// rule that compares a printed figure read with the same figure as written.
#include "input/study_as_written.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <utility>

#include "core/command_errors.h"
#include "core/run_context.h"
#include "core/text.h"

namespace kvo {

namespace {

// What the run keeps of the study as written, by section and set.
struct EtudeEcrite {
  // Each section as read and as written.
  std::map<std::string, SectionEcrite, std::less<>> sections;
  // Each set's load frame as read, by section and set.
  std::map<std::string, std::array<NombreLu, 3>, std::less<>> reperes;
  // Each set's efforts given in its frame, by section and set.
  std::map<std::string, EffortsGardes, std::less<>> efforts;
};

// The instance is built at the first call, so code that runs during static initialisation can use
// it whatever the link order.
EtudeEcrite& etude() {
  static EtudeEcrite instance;
  return instance;
}

// Assigning a fresh value empties the three maps at once. Pointers handed out earlier by
// section_a_dimensionner, efforts_gardes or effort_garde dangle after this, so they must not be
// kept from one run to the next.
void reinitialiser_etude() { etude() = EtudeEcrite(); }

// The constant exists for the side effect of its initialiser, which hands the reset to the run
// context before main starts.
const bool study_as_written_registered = register_run_context("study_as_written", &reinitialiser_etude);

// A printed figure read back (a D exponent as E); none for a field of
// asterisks or any text that is not one number.
std::optional<double> relire(std::string t) {
  // strtod does not know the D exponent: without this step "0.15D-02" would stop at the D and be
  // refused. The text was taken by value, so the caller's copy keeps its D.
  for (char& ch : t)
    if (ch == 'D' || ch == 'd') ch = 'E';
  const std::string nombre(text::trim(t));
  char* fin = nullptr;
  const double v = std::strtod(nombre.c_str(), &fin);
  // Three refusals: nothing converted (asterisks, an empty field), text left after the number
  // ("1.5 kN"), and a value that is not finite, such as "1E999", which overflows to infinity.
  if (fin == nombre.c_str() || *fin != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Two printed figures that read as the same number: a value printed fixed
// where it reads back exactly and in exponent form otherwise ("0.0015" and
// "0.15000E-02") is one figure, not a change.
bool meme_nombre_imprime(const std::string& a, const std::string& b) {
  // Exact equality is enough here, since both spellings convert to the same nearest double. If
  // either text is unreadable the answer is false, and the caller goes on to compare values.
  const std::optional<double> va = relire(a);
  const std::optional<double> vb = relire(b);
  return va && vb && *va == *vb;
}

std::string majuscules(std::string_view t) {
  std::string m(t);
  for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return m;
}

// The noise of a figure: its part of its scale, or of its own size.
double bruit_de(const CaracteristiqueImprimee& c, double a, double b) {
  // A scale that is zero, negative, NaN or infinite gives way to the larger of the two magnitudes.
  // With bruit 1e-6 and no scale, the figures 200 and -300 get a noise of 3e-4.
  const double echelle = c.echelle > 0.0 && std::isfinite(c.echelle) ? c.echelle : std::max(std::fabs(a), std::fabs(b));
  return c.bruit * echelle;
}

bool mot_est(const NombreLu& n, std::string_view mot) {
  const std::string m = majuscules(n.mot);
  // A one-letter word must match whole, or "Y" would also accept "Y_CENTRE". A longer one matches
  // as a prefix, so "Y_CE" accepts "Y_CENTRE". Only the word read is put in capitals: the one
  // searched for must already be.
  if (mot.size() == 1) return m == mot;
  return m.compare(0, mot.size(), mot) == 0;
}

// The last number of the group with the word.
const NombreLu* dernier_de(const std::vector<const NombreLu*>& groupe, std::string_view mot) {
  // A later number replaces an earlier one with the same word, and null tells that the group lacks
  // the word.
  const NombreLu* trouve = nullptr;
  for (const NombreLu* n : groupe)
    if (mot_est(*n, mot)) trouve = n;
  return trouve;
}

// Points made from the numbers of one group: their place as written.
void placer_groupe(const std::vector<const NombreLu*>& groupe, const std::vector<PointSection>& candidats,
                   std::vector<PointSection>& ecrits, std::vector<bool>& places, std::size_t premier) {
  // The words present decide what the group describes, tested in this order: a centre, then the
  // two ends of a line, then a plain point. A group may hold words of several kinds, so changing
  // the order of the tests changes the result.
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
    // candidats is a slice of the sorted points that starts at premier, so index k there is
    // premier + k in ecrits and places.
    PointSection& w = ecrits[premier + k];
    if (yc != nullptr && zc != nullptr) {
      // A circle or an arc: its centre as written, its radius scaled by its
      // diameter as written; a point off the circle is not its.
      const double rayon = diam != nullptr && diam->lue > 0.0 ? diam->lue / 2.0 : 0.0;
      // The offset from the centre is stretched by the ratio of the diameters. With a diameter
      // read as 2.0 and written 2.002 the scale is 1.001, and a point 1.0 from the centre goes to
      // 1.001 from the written centre. Without a usable diameter the point just follows the
      // centre.
      const double echelle = rayon > 0.0 ? diam->valeur_ecrite() / diam->lue : 1.0;
      const double dy = p.y - yc->lue;
      const double dz = p.z - zc->lue;
      // The tolerance grows with the centre's coordinates as well as the radius, because the
      // subtractions above lose digits far from the origin. A radius of 1 centred at Y = 100, Z =
      // 0 gives 1e-9 * 102. The added 1.0 keeps it above zero for small figures at the origin.
      const double tolerance = 1.0e-9 * (rayon + std::max(std::fabs(yc->lue), std::fabs(zc->lue)) + 1.0);
      if (rayon > 0.0 && std::fabs(std::hypot(dy, dz) - rayon) > tolerance) continue;
      w.y = yc->valeur_ecrite() + dy * echelle;
      w.z = zc->valeur_ecrite() + dz * echelle;
    } else if (yo != nullptr && zo != nullptr && ye != nullptr && ze != nullptr) {
      // A line of bars: its place between the ends as written.
      const double vy = ye->lue - yo->lue;
      const double vz = ze->lue - zo->lue;
      const double l2 = vy * vy + vz * vz;
      // Coinciding ends give no direction and would divide by zero below. The negated test also
      // turns away a NaN length.
      if (!(l2 > 0.0)) continue;
      // t is the projection on the line, 0 at the origin and 1 at the far end. For ends at Y = 0
      // and Y = 4, a point at Y = 1 has t = 4 / 16 = 0.25; with the far end written 4.004 it goes
      // to 1.001. t is not bounded, so a point on the line beyond an end is also placed.
      const double t = ((p.y - yo->lue) * vy + (p.z - zo->lue) * vz) / l2;
      const double py = p.y - yo->lue - t * vy;
      const double pz = p.z - zo->lue - t * vz;
      const double tolerance =
          1.0e-9 * (std::sqrt(l2) + std::max(std::fabs(yo->lue), std::fabs(zo->lue)) + 1.0);
      if (std::hypot(py, pz) > tolerance) continue;
      // The small offset from the line, py and pz, is added back, so that ends written as they
      // were read leave the point where it was, to rounding.
      w.y = yo->valeur_ecrite() + t * (ye->valeur_ecrite() - yo->valeur_ecrite()) + py;
      w.z = zo->valeur_ecrite() + t * (ze->valeur_ecrite() - zo->valeur_ecrite()) + pz;
    } else if (y != nullptr && z != nullptr) {
      // A point: its Y and Z, for the one point made of them.
      if (k != 0 || p.y != y->lue || p.z != z->lue) continue;
      w.y = y->valeur_ecrite();
      w.z = z->valeur_ecrite();
    } else {
      continue;
    }
    // Set even when the written place equals the place read: the flag means the place is known,
    // and the mirror pass starts from the points that carry it.
    places[premier + k] = true;
  }
}

}  // namespace

// Works in three passes: points made from groups of numbers, then laid points, which override the
// first pass, then mirror images of points already placed. The result is sorted by point number,
// not in the order of the argument, so a caller must sort its own points the same way before
// pairing them by index.
std::vector<PointSection> points_comme_ecrits(const std::vector<NombreLu>& nombres,
                                              const std::vector<PointSection>& points,
                                              const std::vector<PointSection>& poses) {
  std::vector<std::size_t> ordre(points.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // The stable sort keeps points of equal number in their given order, which matches the sort in
  // construire_section_ecrite. The binary searches below also need this order.
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](std::size_t a, std::size_t b) { return points[a].numero < points[b].numero; });
  std::vector<PointSection> tries;
  tries.reserve(points.size());
  for (std::size_t i : ordre) tries.push_back(points[i]);
  // A point that no pass places keeps the position read.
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
    // The group owns the point numbers above its own count, up to and including the next group's.
    // Groups with counts 0, 4 and 6 take points 1 to 4, 5 to 6, and 7 onwards; the last one has no
    // upper bound.
    const std::int32_t jusqu_a =
        fin < nombres.size() ? nombres[fin].points : std::numeric_limits<std::int32_t>::max();
    const auto premier = std::upper_bound(tries.begin(), tries.end(), apres,
                                          [](std::int32_t n, const PointSection& p) { return n < p.numero; });
    // Starting the search at premier keeps the range from being reversed: if the next count is
    // lower than this one, the group simply gets no points.
    const auto dernier = std::upper_bound(premier, tries.end(), jusqu_a,
                                          [](std::int32_t n, const PointSection& p) { return n < p.numero; });
    placer_groupe(groupe, std::vector<PointSection>(premier, dernier), ecrits, places,
                  static_cast<std::size_t>(premier - tries.begin()));
    debut = fin;
  }
  // A point laid from the outline as written takes the place it was laid at.
  for (const PointSection& pose : poses) {
    const auto it = std::lower_bound(tries.begin(), tries.end(), pose.numero,
                                     [](const PointSection& p, std::int32_t n) { return p.numero < n; });
    // A laid point whose number is not in the section is ignored.
    if (it == tries.end() || it->numero != pose.numero) continue;
    const auto i = static_cast<std::size_t>(it - tries.begin());
    ecrits[i].y = pose.y;
    ecrits[i].z = pose.z;
    places[i] = true;
  }
  // A mirror image takes the image of its point as written.
  std::map<std::pair<double, double>, std::size_t> par_place;
  // Absolute coordinates give the four images of a point about the axes one key. try_emplace keeps
  // the first placed point, so the one of lowest number serves as the model for its images.
  for (std::size_t i = 0; i < tries.size(); ++i)
    if (places[i]) par_place.try_emplace({std::fabs(tries[i].y), std::fabs(tries[i].z)}, i);
  for (std::size_t i = 0; i < tries.size(); ++i) {
    if (places[i]) continue;
    const auto it = par_place.find({std::fabs(tries[i].y), std::fabs(tries[i].z)});
    if (it == par_place.end()) continue;
    const PointSection& q = tries[it->second];
    const PointSection& qw = ecrits[it->second];
    // Each axis is treated on its own. If the model was read at (2, 3) and written at (2.01, 3),
    // the point read at (-2, 3) goes to (-2.01, 3).
    ecrits[i].y = tries[i].y == q.y ? qw.y : -qw.y;
    ecrits[i].z = tries[i].z == q.z ? qw.z : -qw.z;
  }
  return ecrits;
}

EtendueSection etendue_points(const std::vector<PointSection>& points) {
  constexpr double infini = std::numeric_limits<double>::infinity();
  double y0 = infini, z0 = infini, y1 = -infini, z1 = -infini;
  for (const PointSection& p : points) {
    // One bad coordinate discards the whole point, so that NaN or infinity cannot reach the
    // bounds.
    if (!std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    y0 = std::min(y0, p.y);
    z0 = std::min(z0, p.z);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, p.z);
  }
  // Without a finite point the bounds are still inverted, infinity against minus infinity, and a
  // default extent is returned. Otherwise Y from 0 to 2 and Z from -1 to 3 give an extent of 4,
  // the larger side, with its middle at (1, 1).
  if (!(y0 <= y1) || !(z0 <= z1)) return {};
  return {std::max(y1 - y0, z1 - z0), 0.5 * (y0 + y1), 0.5 * (z0 + z1)};
}

// Pairs each point read with its written place and keeps those that differ. deplaces and lus are
// filled together, so they share their indices and rise by point number; point_ecrit and
// point_ecrit_en depend on this.
SectionEcrite construire_section_ecrite(const std::vector<NombreLu>& nombres, const std::vector<PointSection>& points,
                                       const std::vector<PointSection>& poses) {
  SectionEcrite s;
  std::vector<PointSection> lus = points;
  std::stable_sort(lus.begin(), lus.end(), [](const PointSection& a, const PointSection& b) { return a.numero < b.numero; });
  const std::vector<PointSection> ecrits = points_comme_ecrits(nombres, points, poses);
  s.nombre_points = lus.size();
  s.lue = etendue_points(lus);
  s.ecrite = etendue_points(ecrits);
  for (std::size_t i = 0; i < lus.size(); ++i) {
    // The test is exact on purpose: even a shift of one last digit counts here. Whether a shift
    // matters is judged later, against the extent, by deplacee_au_dela_de.
    if (ecrits[i].y == lus[i].y && ecrits[i].z == lus[i].z) continue;
    s.deplaces.push_back(ecrits[i]);
    s.lus.push_back(lus[i]);
  }
  // The coordinate that single precision moved most along each axis.
  double plus_y = 0.0, plus_z = 0.0;
  for (const NombreLu& n : nombres) {
    if (!n.coordonnee || !n.simple || !std::isfinite(n.ecrite) || n.mot.empty()) continue;
    const double d = std::fabs(n.lue - n.ecrite);
    // The first letter gives the axis, so "Y_CENTRE" counts for Y and "DIAM" for neither. The
    // strict comparisons keep the first of equal shifts and leave the word unset when nothing
    // moved along that axis.
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(n.mot[0])));
    if (a == 'Y' && d > plus_y) {
      plus_y = d;
      s.mot_y = n;
    } else if (a == 'Z' && d > plus_z) {
      plus_z = d;
      s.mot_z = n;
    }
  }
  // Unlike the search above, this list takes a coordinate of either axis or of none, a diameter
  // for instance, and keeps repeats in reading order.
  for (const NombreLu& c : nombres)
    if (c.coordonnee && c.simple && std::isfinite(c.ecrite) && c.ecrite != c.lue)
      s.ecrites.push_back({c.mot, c.lue, c.ecrite});
  // The inputs are kept for section_ecrite_sauf, which rebuilds the section from them. It returns
  // early for a section that is not displaced, so nothing is stored in that case.
  if (s.deplacee()) {
    s.nombres = nombres;
    s.points = points;
    s.poses = poses;
  }
  return s;
}

// Rebuilds the section as if the listed coordinates did not count as single-precision ones. The
// stored section is left as it is; the result is a separate copy.
SectionEcrite section_ecrite_sauf(const SectionEcrite& section, const std::vector<CoordonneeEcrite>& lues) {
  if (!section.deplacee()) return section;
  std::vector<NombreLu> nombres = section.nombres;
  for (NombreLu& n : nombres) {
    if (!n.coordonnee || !n.simple || !std::isfinite(n.ecrite)) continue;
    // Word and both values must match exactly, which works because the list built by
    // construire_section_ecrite copies them unchanged. Two identical entries in the input are
    // therefore taken out together.
    const bool lue = std::any_of(lues.begin(), lues.end(), [&](const CoordonneeEcrite& c) {
      return c.mot == n.mot && c.ecrite == n.ecrite && c.lue == n.lue;
    });
    if (lue) n.simple = false;
  }
  SectionEcrite s = construire_section_ecrite(nombres, section.points, section.poses);
  // The rebuild knows nothing of earlier sizing, so these two flags are carried over by hand. A
  // field set after construction has to be copied here too.
  s.dimensionnee_coordonnees = section.dimensionnee_coordonnees;
  s.dimensionnee_efforts = section.dimensionnee_efforts;
  return s;
}

void noter_section_ecrite(std::string_view nom, const std::vector<NombreLu>& nombres,
                          const std::vector<PointSection>& points, const std::vector<PointSection>& poses) {
  // A section noted again under the same name replaces the former one entirely, its sizing flags
  // included. Only trailing blanks are removed from the key, and the lookups must do the same.
  etude().sections[std::string(text::trim_right(nom))] = construire_section_ecrite(nombres, points, poses);
}

// Returns a pointer into the map, or null for an unknown name. It survives the addition of other
// sections, but not the reset.
SectionEcrite* section_a_dimensionner(std::string_view nom) {
  auto& sections = etude().sections;
  const auto it = sections.find(text::trim_right(nom));
  return it == sections.end() ? nullptr : &it->second;
}

const SectionEcrite* section_ecrite(std::string_view nom) { return section_a_dimensionner(nom); }

// The single-precision epsilon is about 1.19e-7, so a section 10 wide must have a point moved by
// more than about 1.2e-6 along an axis.
bool SectionEcrite::deplacee_au_dela_de_son_arrondi() const {
  return deplacee_au_dela_de(static_cast<double>(std::numeric_limits<float>::epsilon()));
}

// part is a fraction of the extent as read, and the two axes are tested separately. When the
// extent is zero, any shift passes.
bool SectionEcrite::deplacee_au_dela_de(double part) const {
  const double arrondi = part * lue.etendue;
  for (std::size_t i = 0; i < deplaces.size() && i < lus.size(); ++i)
    if (std::fabs(deplaces[i].y - lus[i].y) > arrondi || std::fabs(deplaces[i].z - lus[i].z) > arrondi) return true;
  return false;
}

// True for a pure translation. A single unmoved point is enough to refuse it, since deplaces then
// holds fewer points than the section; after that, each shift must equal the first point's within
// the single-precision rounding of the extent.
bool SectionEcrite::deplacee_en_bloc() const {
  if (deplaces.empty() || deplaces.size() != nombre_points || lus.size() != deplaces.size()) return false;
  const double arrondi = static_cast<double>(std::numeric_limits<float>::epsilon()) * lue.etendue;
  const double dy = deplaces[0].y - lus[0].y;
  const double dz = deplaces[0].z - lus[0].z;
  for (std::size_t i = 1; i < deplaces.size(); ++i)
    if (std::fabs(deplaces[i].y - lus[i].y - dy) > arrondi || std::fabs(deplaces[i].z - lus[i].z - dz) > arrondi)
      return false;
  return true;
}

// No value means either that the point did not move or that the section has no such number; the
// caller cannot tell which from here.
std::optional<std::array<double, 2>> point_ecrit(const SectionEcrite& section, std::int32_t numero) {
  const auto it = std::lower_bound(section.deplaces.begin(), section.deplaces.end(), numero,
                                   [](const PointSection& p, std::int32_t n) { return p.numero < n; });
  if (it == section.deplaces.end() || it->numero != numero) return std::nullopt;
  return std::array<double, 2>{it->y, it->z};
}

// The match is exact, so y and z must be the coordinates as read, without any computation in
// between. For points at the same place the first one answers.
std::optional<std::array<double, 2>> point_ecrit_en(const SectionEcrite& section, double y, double z) {
  for (std::size_t i = 0; i < section.lus.size(); ++i)
    if (section.lus[i].y == y && section.lus[i].z == z)
      return std::array<double, 2>{section.deplaces[i].y, section.deplaces[i].z};
  return std::nullopt;
}

bool figure_differe(const CaracteristiqueImprimee& c) {
  if (!c.definie) return false;
  const std::string imprimee(text::trim(c.imprimee));
  const std::string sur_ecrites(text::trim(c.sur_ecrites));
  // The text is tested first, so two figures that print alike are equal even if the values behind
  // them differ slightly.
  if (imprimee == sur_ecrites || meme_nombre_imprime(imprimee, sur_ecrites)) return false;
  // The unrounded values are preferred; the printed text is only a fallback, as it has already
  // lost digits.
  const std::optional<double> a = c.lue ? c.lue : relire(imprimee);
  const std::optional<double> b = c.ecrite ? c.ecrite : relire(sur_ecrites);
  // The texts are known to differ at this point, so a side that cannot be read as a finite number
  // is reported as a difference.
  if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) return true;
  // Both within the noise of a zero of their quantity: the same zero,
  // however its noise prints.
  const double zero_de_la_grandeur = kBruitZero * c.bruit_zero;
  if (c.bruit_zero > 0.0 && !(std::fabs(*a) > zero_de_la_grandeur) && !(std::fabs(*b) > zero_de_la_grandeur))
    return false;
  const double bruit = bruit_de(c, *a, *b);
  // With a scale of 1000 and bruit 1e-6 the noise is 1e-3: 250.0004 and 250.0009 are then the same
  // figure.
  if (!(std::fabs(*a - *b) > bruit)) return false;
  // A figure printed 0 on one side: the noise of a zero unless the other
  // stands clear of the noise.
  const std::optional<double> zero_a = relire(imprimee);
  // Zero is looked for in the printed text, not in the value, because a tiny value such as 1e-9
  // can print as 0.000 in a fixed field.
  const std::optional<double> zero_b = relire(sur_ecrites);
  const bool zero = (zero_a && *zero_a == 0.0) || (zero_b && *zero_b == 0.0);
  return !(zero && !(std::max(std::fabs(*a), std::fabs(*b)) > kBruitZero * bruit));
}

void poser_angle_principal(CaracteristiqueImprimee& angle, const std::array<double, 2>& inerties_lues,
                           const std::array<double, 2>& inerties_ecrites) {
  // The angle 0.5 atan(2 Iyz / (Iy - Iz)) moves by the noise of Iyz, that
  // of the inertias, over the difference of the principal inertias.
  double rapport = 1.0;
  for (const std::array<double, 2>& i : {inerties_lues, inerties_ecrites}) {
    const double taille = std::max(std::fabs(i[0]), std::fabs(i[1]));
    const double difference = std::fabs(i[0] - i[1]);
    if (!std::isfinite(taille) || !std::isfinite(difference)) continue;
    // Nearly equal principal inertias, as for a circle or a square, leave the principal axes
    // without a direction. The angle is marked undefined, which makes figure_differe ignore it.
    // Two zero inertias end here too, before the division.
    if (!(difference > kBruitCalcul * taille)) {
      angle.definie = false;
      return;
    }
    // The larger ratio of the two pairs is kept, so the less well determined angle sets the scale.
    // Inertias 4 and 3 give 4 / 1 = 4, hence about 229 degrees once converted below.
    rapport = std::max(rapport, taille / difference);
  }
  angle.echelle = rapport * 180.0 / std::numbers::pi;
}

bool ramener_repere_principal(CaracteristiqueImprimee& angle, CaracteristiqueImprimee& inertie_1,
                              CaracteristiqueImprimee& inertie_2) {
  // The change of axes is judged on the unrounded values, so it is not attempted when one of the
  // six is missing.
  if (!angle.definie || !angle.lue || !angle.ecrite || !inertie_1.lue || !inertie_1.ecrite || !inertie_2.lue ||
      !inertie_2.ecrite)
    return false;
  // A principal angle lies within 45 deg of 0: a written one nearer a
  // quarter turn from the one read than to it is the same axes taken in
  // the other order.
  const double ecart = *angle.ecrite - *angle.lue;
  if (!(std::fabs(ecart) > 45.0)) return false;
  // The work is done on copies, so a refusal leaves the three arguments untouched.
  CaracteristiqueImprimee tourne = angle;
  // Read at 44.9 and written at -44.8, the angle differs by -89.7; taking away -90 brings the
  // written one to 45.2, only 0.3 from the one read.
  tourne.ecrite = *angle.ecrite - std::copysign(90.0, ecart);
  CaracteristiqueImprimee premiere = inertie_1;
  CaracteristiqueImprimee seconde = inertie_2;
  // Only the written side is exchanged: the inertias read keep their order, since it is the
  // written axes that were taken the other way round.
  premiere.ecrite = inertie_2.ecrite;
  premiere.sur_ecrites = inertie_2.sur_ecrites;
  seconde.ecrite = inertie_1.ecrite;
  seconde.sur_ecrites = inertie_1.sur_ecrites;
  // The exchange is accepted only if it removes the differences of all three figures. Otherwise
  // they keep their first form and are reported as they stand.
  if (figure_differe(tourne) || figure_differe(premiere) || figure_differe(seconde)) return false;
  angle = std::move(tourne);
  inertie_1 = std::move(premiere);
  inertie_2 = std::move(seconde);
  return true;
}

std::string message_caracteristique(std::string_view objet, const CaracteristiqueImprimee& c,
                                    const std::vector<CoordonneeEcrite>& ecrites) {
  if (!figure_differe(c)) return {};
  const std::string imprimee(text::trim(c.imprimee));
  const std::string sur_ecrites(text::trim(c.sur_ecrites));
  std::string message = std::string(text::trim_right(objet)) + ", " + c.nom + " calcule en simple precision : " +
                        imprimee + " pour " + sur_ecrites + " sur les coordonnees ecrites ; ecrire les coordonnees avec D";
  // The coordinate named: the one single precision moved most along the
  // axis the figure depends on, else along either.
  const char axe = c.axe;
  // A null character selects both axes. Equal shifts keep the first coordinate met, and null comes
  // back when no coordinate fits.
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

// Unlike message_caracteristique, which picks one coordinate itself, this names the ones its
// caller supplies.
std::string message_caracteristique_nommant(std::string_view objet, const CaracteristiqueImprimee& c,
                                            const std::vector<CoordonneeEcrite>& nommees) {
  if (!figure_differe(c)) return {};
  std::string message = std::string(text::trim_right(objet)) + ", " + c.nom + " calcule en simple precision : " +
                        std::string(text::trim(c.imprimee)) + " pour " + std::string(text::trim(c.sur_ecrites)) +
                        " sur les coordonnees ecrites ; ecrire les coordonnees avec D";
  std::vector<const CoordonneeEcrite*> distinctes;
  for (const CoordonneeEcrite& e : nommees) {
    // The same word with the same written value is named once, however often it was typed. The
    // pointers refer to the caller's vector, which outlives them here.
    const bool vue = std::any_of(distinctes.begin(), distinctes.end(), [&](const CoordonneeEcrite* d) {
      return d->mot == e.mot && d->ecrite == e.ecrite;
    });
    if (!vue) distinctes.push_back(&e);
  }
  if (distinctes.empty()) return message;
  // Beyond this limit the message gives the count instead of a long list.
  if (distinctes.size() > kMotsNommesUnAUn) return message + " (" + std::to_string(distinctes.size()) + " coordonnees)";
  std::string liste;
  for (const CoordonneeEcrite* e : distinctes)
    liste += (liste.empty() ? " (" : ", ") + e->mot + " = " + texte_reel(e->ecrite) + " : " + texte_reel_d(e->ecrite);
  return message + liste + ")";
}

// Each message goes out as a warning at once and is also returned with its prefix, in the order of
// the figures. An empty result means that no figure differs.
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

// Represents the place of the whole section by the middle of its extent, one entry for Y and one
// for Z. nommes runs parallel to the result, and both are empty for a section that is not
// displaced.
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

std::vector<MotDePlace> mots_de_place(const SectionEcrite& section, std::size_t place) {
  std::vector<MotDePlace> mots;
  if (!section.deplacee()) return mots;
  for (const CoordonneeEcrite& c : section.ecrites) {
    const char axe = c.mot.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(c.mot[0])));
    if (axe != 'Y' && axe != 'Z') continue;
    NombreLu n{c.mot, c.lue, c.ecrite, true, {}};
    n.coordonnee = true;
    // place is the index of the Y entry and place + 1 that of Z, the order in which place_section
    // returns them. Words of neither axis, such as a diameter, were skipped above.
    mots.push_back({place + (axe == 'Y' ? 0u : 1u), std::move(n)});
  }
  return mots;
}

void noter_repere_ecrit(std::string_view nom_section, std::string_view nom,
                        const std::array<NombreLu, 3>& repere) {
  // The line break between the names keeps "AB" with "C" apart from "A" with "BC". repere_ecrit
  // has to build the same key; noting the same pair again replaces the frame.
  etude().reperes[std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom))] = repere;
}

std::optional<std::array<NombreLu, 3>> repere_ecrit(std::string_view nom_section, std::string_view nom) {
  const auto& reperes = etude().reperes;
  const auto it = reperes.find(std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom)));
  if (it == reperes.end()) return std::nullopt;
  return it->second;
}

namespace {

// The efforts are written and looked up through this one key. It trims both ends of the names,
// whereas the sections map trims only the right.
std::string cle_sollicitations_ecrites(std::string_view nom_section, std::string_view nom_sollicitations) {
  return std::string(text::trim(nom_section)) + '\n' + std::string(text::trim(nom_sollicitations));
}

}  // namespace

void noter_effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations, EffortGarde effort) {
  auto& gardes = etude().efforts[cle_sollicitations_ecrites(nom_section, nom_sollicitations)];
  // Once one effort of the set has changed, the set stays marked. This and the next line must come
  // before the move, which empties the effort.
  gardes.change = gardes.change || effort.ecrit.change;
  // The size before the insertion is the index the effort is about to get. A repeated entry and
  // title points to the latest effort, while the earlier one stays in the list and can still be
  // found by its values.
  gardes.par_titre[{effort.entree, effort.titre}] = gardes.efforts.size();
  // The vector may reallocate here, so pointers to efforts of this set obtained earlier are no
  // longer valid.
  gardes.efforts.push_back(std::move(effort));
}

const EffortsGardes* efforts_gardes(std::string_view nom_section, std::string_view nom_sollicitations) {
  const auto& efforts = etude().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  return it == efforts.end() ? nullptr : &it->second;
}

// The title is compared as given, blanks included, so it must be the text it was noted with.
const EffortGarde* effort_garde(const EffortsGardes& gardes, std::int32_t entree, std::string_view titre) {
  const auto trouve = gardes.par_titre.find({entree, std::string(titre)});
  return trouve == gardes.par_titre.end() ? nullptr : &gardes.efforts[trouve->second];
}

const EffortGarde* effort_garde(std::string_view nom_section, std::string_view nom_sollicitations,
                                std::int32_t entree, std::string_view titre) {
  const EffortsGardes* gardes = efforts_gardes(nom_section, nom_sollicitations);
  return gardes == nullptr ? nullptr : effort_garde(*gardes, entree, titre);
}

// A set that was never noted counts as unchanged.
bool efforts_changes(std::string_view nom_section, std::string_view nom_sollicitations) {
  const auto& efforts = etude().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  return it != efforts.end() && it->second.change;
}

DimensionnementArrondi noter_section_dimensionnee(std::string_view nom_section, std::string_view nom_sollicitations) {
  auto& sections = etude().sections;
  const auto it = sections.find(text::trim_right(nom_section));
  if (it == sections.end()) return {};
  return noter_section_dimensionnee(it->second, efforts_gardes(nom_section, nom_sollicitations));
}

// The result speaks of this set of efforts alone, while the section's flags accumulate over the
// sets. If the first set has changed efforts and the second has not, the second call returns false
// for efforts but the section stays marked.
DimensionnementArrondi noter_section_dimensionnee(SectionEcrite& section, const EffortsGardes* efforts) {
  DimensionnementArrondi ce_jeu;
  ce_jeu.coordonnees = section.deplacee() && section.deplacee_au_dela_de_son_arrondi();
  ce_jeu.efforts = efforts != nullptr && efforts->change;
  section.dimensionnee_coordonnees = section.dimensionnee_coordonnees || ce_jeu.coordonnees;
  section.dimensionnee_efforts = section.dimensionnee_efforts || ce_jeu.efforts;
  return ce_jeu;
}

// With neither flag set the text about the coordinates comes out, so call it only when there is
// something to remedy.
std::string remede_dimensionnement(bool coordonnees, bool efforts) {
  if (coordonnees && efforts) return "ecrire les coordonnees et les efforts avec D";
  return efforts ? "ecrire les efforts avec D" : "ecrire les coordonnees avec D";
}

std::string message_dimensionnement_arrondi(std::string_view section, std::string_view sollicitations,
                                            bool coordonnees, bool efforts) {
  return " Section " + std::string(section) + ", dimensionnement sous " + std::string(sollicitations) +
         " non compare a la section ecrite : section dimensionnee lue en simple precision ; " +
         remede_dimensionnement(coordonnees, efforts);
}

const EffortGarde* effort_garde(const EffortsGardes& gardes, const std::array<double, 3>& effort, double& facteur) {
  facteur = 1.0;
  // Exact matches are sought through the whole list first, so that an effort present as such is
  // not taken for a multiple of an earlier one.
  for (const EffortGarde& e : gardes.efforts)
    if (e.lu == effort) return &e;
  // A factored effort: each component the effort's times one factor, to
  // the rounding of the product (a sum of two efforts is further off by
  // far more than that).
  double taille = 0.0;
  for (double v : effort) taille = std::max(taille, std::fabs(v));
  for (const EffortGarde& e : gardes.efforts) {
    std::size_t j = 0;
    // Dividing by the largest component gives the best-conditioned factor and avoids a zero
    // divisor unless the whole effort is zero, which the next test skips.
    for (std::size_t k = 1; k < 3; ++k)
      if (std::fabs(e.lu[k]) > std::fabs(e.lu[j])) j = k;
    if (e.lu[j] == 0.0) continue;
    // An effort read as (100, 20, -5) and asked for as (135, 27, -6.75) gives f = 1.35; the other
    // two components agree with it, within 1e-12 of 135. The factor may also be negative.
    const double f = effort[j] / e.lu[j];
    bool proportionnel = true;
    for (std::size_t k = 0; k < 3; ++k)
      proportionnel = proportionnel && std::fabs(effort[k] - f * e.lu[k]) <= 1.0e-12 * taille;
    if (!proportionnel) continue;
    facteur = f;
    return &e;
  }
  return nullptr;
}

std::optional<EffortEcrit> effort_ecrit(std::string_view nom_section, std::string_view nom_sollicitations,
                                        const std::array<double, 3>& effort) {
  const auto& efforts = etude().efforts;
  const auto it = efforts.find(cle_sollicitations_ecrites(nom_section, nom_sollicitations));
  if (it == efforts.end()) return std::nullopt;
  double facteur = 1.0;
  const EffortGarde* e = effort_garde(it->second, effort, facteur);
  if (e == nullptr) return std::nullopt;
  EffortEcrit ecrit = e->ecrit;
  // The written values take the factor found on the values read: 100.1 with 1.35 becomes 135.135.
  // Only this copy is scaled, not the stored effort.
  if (facteur != 1.0)
    for (double& v : ecrit.valeurs) v *= facteur;
  return ecrit;
}

}  // namespace kvo
