#include "materials/law_listing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "materials/materials_context.h"
#include "protocol/protocol_context.h"
#include "report/drawing_file.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/svg_graph.h"

namespace kvo {

namespace {

constexpr std::size_t LONGUEUR_TEXTE_LOI = 120;
constexpr std::size_t LONGUEUR_LABEL_DESSIN = 32;
constexpr std::size_t LONGUEUR_NOM_SERIE = 80;

// Joiners of the law text by power: the first two characters mark the power,
// the rest joins the next term.
constexpr std::array<std::string_view, 4> LABEL_COEFF = {" +   ", "x  + ", "x2 + ", "x3   "};

// Stress offset of the second point of a step of the limit line, per mille.
const double DECALAGE_PALIER = double(0.01f);

// The number text of a real with its blanks removed.
std::string nombre(double valeur) {
  std::string s = KVO_CHAINE_NUMERIQUE_DOUBLE(valeur);
  std::erase(s, ' ');
  return s;
}

std::string entier(std::int32_t valeur) {
  std::string s = KVO_CHAINE_NUMERIQUE_ENTIER(valeur);
  std::erase(s, ' ');
  return s;
}

bool borne_donnee_loi(double borne) { return borne != ENGINE_NON_DONNE; }

// The hole-type bullet; empty for a code without text.
std::string_view texte_type_trou(std::int32_t type_trou) {
  switch (type_trou) {
    case TYPE_TROU_MATERIAU:
      return "type de trou : MATERIAU";
    case TYPE_TROU_ENCOMBREMENT:
      return "type de trou : EMCOMBREMENT";
    case TYPE_TROU_SANS_TROU:
      return "type de trou : SANS_TROU";
    case TYPE_TROU_BRUT:
      return "type de trou : BRUT";
    default:
      return {};
  }
}

// The stress of interval i's polynomial at the strain, also outside the
// interval's own strains.
double polynome(const GBD_LOI_COEFFS& coeffs, std::int32_t intervalle, double epsilon) {
  double s = 0.0;
  for (std::int32_t k = coeffs.degre(); k >= 0; --k) s = s * epsilon + coeffs(k, intervalle);
  return s;
}

// The point tables, filled row by row up to the size fixed beforehand.
class Trace {
 public:
  explicit Trace(std::size_t m) : abscisses_(m, 0.0), ordonnees_(m, 2) {}
  void ajouter(double x, double sigma, double limite) {
    if (rempli_ >= abscisses_.size()) return;
    abscisses_[rempli_] = x;
    ordonnees_(rempli_, 0) = sigma;
    ordonnees_(rempli_, 1) = limite;
    ++rempli_;
  }
  PointsLoi points() const {
    PointsLoi p{std::vector<double>(abscisses_.begin(),
                                    abscisses_.begin() + static_cast<std::ptrdiff_t>(rempli_)),
                SvgTable(rempli_, 2)};
    for (std::size_t i = 0; i < rempli_; ++i) {
      p.ordonnees(i, 0) = ordonnees_(i, 0);
      p.ordonnees(i, 1) = ordonnees_(i, 1);
    }
    return p;
  }

 private:
  std::vector<double> abscisses_;
  SvgTable ordonnees_;
  std::size_t rempli_ = 0;
};

}  // namespace

std::string texte_loi_intervalle(const GBD_LOI_COEFFS& coeffs, std::int32_t intervalle) {
  const std::int32_t d = coeffs.degre();
  if (d < 0) return {};
  std::string texte;
  for (std::int32_t j = 0; j < d; ++j) {
    texte = std::string(text::trim_right(texte));
    texte += nombre(coeffs(j, intervalle)) +
             std::string(LABEL_COEFF[static_cast<std::size_t>(std::min(j, 3))]);
  }
  texte = std::string(text::trim_right(texte)) + nombre(coeffs(d, intervalle));
  if (d >= 1) texte += LABEL_COEFF[static_cast<std::size_t>(std::min(d, 3))].substr(0, 2);
  return std::string(text::trim_right(text::cut(texte, LONGUEUR_TEXTE_LOI)));
}

std::vector<std::string> puces_loi(const LoiLue& loi) {
  std::vector<std::string> puces;
  if (const std::string_view trou = texte_type_trou(loi.type_trou); !trou.empty())
    puces.emplace_back(trou);
  if (borne_donnee_loi(loi.borne_basse))
    puces.push_back("Deformation min :" + nombre(loi.borne_basse) +
                    " - Contrainte min :" + nombre(loi.sigma_min));
  if (borne_donnee_loi(loi.borne_haute))
    puces.push_back("Deformation max :" + nombre(loi.borne_haute) +
                    " - Contrainte max :" + nombre(loi.sigma_max));
  const auto n =
      std::min<std::size_t>(loi.epsilons.size(), static_cast<std::size_t>(loi.coeffs.colonnes()));
  for (std::size_t i = 0; i < n; ++i)
    puces.push_back("Deformation     :" + nombre(loi.epsilons[i]) +
                    " - Loi : " + texte_loi_intervalle(loi.coeffs, static_cast<std::int32_t>(i)));
  return puces;
}

PointsLoi points_graphe_loi(const LoiLue& loi) {
  const auto n =
      std::min<std::size_t>(loi.epsilons.size(), static_cast<std::size_t>(loi.coeffs.colonnes()));
  if (n == 0 || loi.coeffs.degre() < 0) return {};
  const bool basse = borne_donnee_loi(loi.borne_basse);
  const bool haute = borne_donnee_loi(loi.borne_haute);

  // The range covers the interior interval starts and the bounds, widened by
  // one per mille on each side; the first interval's start is left out.
  double lo = 0.0;
  double hi = 0.0;
  if (n > 1) {
    lo = *std::min_element(loi.epsilons.begin() + 1,
                           loi.epsilons.begin() + static_cast<std::ptrdiff_t>(n));
    hi = *std::max_element(loi.epsilons.begin() + 1,
                           loi.epsilons.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (basse) lo = std::min(lo, loi.borne_basse);
  if (haute) hi = std::max(hi, loi.borne_haute);
  lo -= 0.001;
  hi += 0.001;

  Trace trace(10 * n + 1 + (basse ? 2 : 0) + (haute ? 2 : 0));
  double limite = basse ? loi.sigma_min : 0.0;
  // Each bound gives its two points once, even where rounding makes two
  // sampling windows overlap.
  bool basse_tracee = false;
  bool haute_tracee = false;
  double epsilon = lo;
  for (std::size_t i = 0; i < n; ++i) {
    const bool dernier = i + 1 == n;
    const int echantillons = dernier ? 11 : 10;
    const double pas = ((dernier ? hi : loi.epsilons[i + 1]) - epsilon) / 10.0;
    const auto intervalle = static_cast<std::int32_t>(i);
    for (int k = 0; k < echantillons; ++k) {
      // The law holds within its bounds only: past a bound it is drawn at
      // the bound's stress, never extrapolated (a law of many pieces would
      // run off to thousands of MPa and flatten the drawing).
      const double sigma = basse && epsilon < loi.borne_basse   ? loi.sigma_min
                           : haute && epsilon > loi.borne_haute ? loi.sigma_max
                                                                 : polynome(loi.coeffs, intervalle, epsilon);
      trace.ajouter(1000.0 * epsilon, sigma, limite);
      const auto dans_la_fenetre = [&](double b) { return epsilon <= b && b < epsilon + pas; };
      if (basse && !basse_tracee && dans_la_fenetre(loi.borne_basse)) {
        const double sb = polynome(loi.coeffs, intervalle, loi.borne_basse);
        trace.ajouter(1000.0 * loi.borne_basse, sb, limite);
        trace.ajouter(1000.0 * loi.borne_basse + DECALAGE_PALIER, sb, 0.0);
        limite = 0.0;
        basse_tracee = true;
      }
      if (haute && !haute_tracee && dans_la_fenetre(loi.borne_haute)) {
        const double sb = polynome(loi.coeffs, intervalle, loi.borne_haute);
        trace.ajouter(1000.0 * loi.borne_haute, sb, limite);
        trace.ajouter(1000.0 * loi.borne_haute + DECALAGE_PALIER, sb, loi.sigma_max);
        limite = loi.sigma_max;
        haute_tracee = true;
      }
      epsilon += pas;
    }
  }
  return trace.points();
}

std::string label_dessin_loi(std::int32_t num_materiau, std::int32_t num_etat_lim) {
  return text::cut("Loi_" + entier(num_materiau) + entier(num_etat_lim), LONGUEUR_LABEL_DESSIN);
}

LoiLue lire_loi_moteur(std::int32_t num_materiau, std::int32_t num_etat_lim) {
  // Each read is checked as it comes back: a law the engine cannot give
  // whole is never listed from what a failed read left in its tables.
  LoiLue loi;
  SC2_STATUT statut;
  SC2_LIRE_TYPE_TROU(num_materiau, num_etat_lim, loi.type_trou, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_TYPE_TROU");
  std::int32_t nbre_intervalles = 0;
  std::int32_t degre = -1;
  SC2_LIRE_DIMS_LOI(num_materiau, num_etat_lim, nbre_intervalles, degre, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DIMS_LOI");
  if (nbre_intervalles < 1 || degre < 0) return loi;
  loi.epsilons.assign(static_cast<std::size_t>(nbre_intervalles), 0.0);
  loi.coeffs = GBD_LOI_COEFFS(degre + 1, nbre_intervalles);
  SC2_LIRE_TABS_LOI(num_materiau, num_etat_lim, std::span<double>(loi.epsilons), loi.coeffs,
                    statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_TABS_LOI");
  SC2_LIRE_BORNES_LOI(num_materiau, num_etat_lim, loi.borne_basse, loi.borne_haute, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_BORNES_LOI");
  if (borne_donnee_loi(loi.borne_basse)) {
    SC2_CONTRAINTE_MATERIAU(num_materiau, num_etat_lim, loi.borne_basse, loi.sigma_min, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_MATERIAU");
  }
  if (borne_donnee_loi(loi.borne_haute)) {
    SC2_CONTRAINTE_MATERIAU(num_materiau, num_etat_lim, loi.borne_haute, loi.sigma_max, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_MATERIAU");
  }
  return loi;
}

void KVO_EDITER_LOI_ETAT_LIMITE(std::int32_t num_materiau, std::int32_t num_etat_lim) {
  const LoiLue loi = lire_loi_moteur(num_materiau, num_etat_lim);
  // Without law there is nothing to list or draw.
  if (loi.epsilons.empty()) return;

  for (const std::string& puce : puces_loi(loi)) UTL_02_ECRIRE_PUCE(puce);
  UTL_02_ECRIRE_PASSAGE_LIGNE_HTML();

  const PointsLoi points = points_graphe_loi(loi);
  const std::string label = label_dessin_loi(num_materiau, num_etat_lim);
  const std::vector<std::string> noms = {
      text::fixed("Loi de comportement : Sig en Mpa et Eps(x1000)", LONGUEUR_NOM_SERIE),
      text::fixed("Déformations et Contraintes  limites", LONGUEUR_NOM_SERIE)};
  const ProtocolContext& p = protocol();
  // A law is drawn the same each time it is listed: a new listing replaces
  // its drawing.
  const std::optional<DrawingFile> dessin =
      open_drawing_file({p.GLO_CHEMIN_SVG, p.GLO_CHEMIN_SVG_RELATIF}, label, std::nullopt,
                        materials().erreur_edition, UNIT_DRAWING, NomDessin::identique);
  if (!dessin) return;
  UTL_04_ECRIRE_GRAPHIQUE_SVG(dessin->note_stem(), "", UNIT_DRAWING, points.abscisses, points.ordonnees, noms, false,
                              "Eps", "Sig");
  units().close(UNIT_DRAWING);
}

}  // namespace kvo
