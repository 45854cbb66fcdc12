#include "engine/optimiser/design_capacity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvo {

namespace {

constexpr double INFINI = std::numeric_limits<double>::infinity();
constexpr double INCONNU = std::numeric_limits<double>::quiet_NaN();

// The aimed steps at most, and those in a row that may each keep more than
// half of the interval left before a step halves it.
constexpr int VISEES_MAXI = 8;
constexpr int VISEES_LENTES_MAXI = 1;

// The halving's last interval [a, b] about t: its own steps from [a, b],
// each kept on t's side.
void LOC_MAILLE(double t, double& a, double& b) {
  while (b - a > DIM_CAPACITE_PRECISION) {
    const double m = 0.5 * (a + b);
    if (t < m) {
      b = m;
    } else {
      a = m;
    }
  }
}

// What the judge said along a loading's ray: the greatest step it carried,
// the least it refused (with how Newton's search refused it), and the
// strains' excess over their bounds at both (DIM_JUGE::ecart), NaN where
// unknown or belied by the verdict. A step between them is asked of the
// judge; one at or below the greatest carried is carried, one at or above
// the least refused is refused: the judge answers so along a ray wherever
// it reaches the equilibrium, the efforts growing with the step.
class Rayon {
 public:
  Rayon(DIM_JUGE_RAYON& juge, std::size_t k, bool rapide) : juge_(juge), k_(k), rapide_(rapide) {}

  bool en_panne() const { return juge_.en_panne(); }
  // Every step asked of the judge, nothing inferred.
  void tout_demander() { deduire_ = false; }

  bool porte(double t) {
    if (!deduire_) return demander(t);
    if (t <= porte_) return true;
    if (t >= refuse_) return false;
    return demander(t);
  }

  // The judge asked at t whatever was said before; false where it refuses.
  bool demander(double t) {
    const bool p = juge_.porte(k_, 1.0 + t, rapide_);
    double ecart = juge_.ecart();
    if (!(std::isfinite(ecart) && (p ? ecart <= 0.0 : ecart > 0.0))) ecart = INCONNU;
    if (p) {
      if (t > porte_) {
        porte_avant_ = porte_;
        ecart_porte_avant_ = ecart_porte_;
        porte_ = t;
        ecart_porte_ = ecart;
      }
    } else {
      refus_ = juge_.refus();
      if (t < refuse_) {
        refuse_ = t;
        ecart_refuse_ = ecart;
      }
    }
    return p;
  }

  // A step known carried (by this judge or by one that carries less).
  void porter(double t) { porte_ = std::max(porte_, t); }
  double porte_max() const { return porte_; }
  double refuse_min() const { return refuse_; }
  // How Newton's search refused the step asked last that was refused.
  const DIM_JUGE::Refus& refus() const { return refus_; }

  // Steps aimed at the edge, the halving from [a, b] then inferring its own
  // steps from them. The edge is sought where the excess reaches 0: on the
  // line through the two greatest steps carried, where both are measured
  // and it falls within the interval left (the excess is smooth up to the
  // edge and most often jumps there, so that a line through the refused end
  // leaves the edge far off), else between the greatest step carried and
  // the least refused (regula falsi in its Illinois form: the end kept
  // twice in a row weighs half). Each step asked is an end of the halving's
  // last interval about the edge sought: the lower, or the upper where the
  // lower is carried already, which closes the interval when refused. The
  // halving then asks nothing more and ends on those ends. A halving step
  // is asked instead where the excess is unknown, or where an aimed step
  // that did not close kept more than half of the interval. Until the
  // interval is narrower than the precision, VISEES_MAXI steps at most.
  void viser(double a, double b) {
    double ga = ecart_porte_, gb = ecart_refuse_;
    int remplacee = 0;  // the end replaced last: -1 the carried, +1 the refused
    int lentes = 0;
    for (int n = 0; n < VISEES_MAXI && !juge_.en_panne(); ++n) {
      const double bas = std::max(a, porte_), haut = std::min(b, refuse_);
      const double largeur = haut - bas;
      if (!(largeur > DIM_CAPACITE_PRECISION)) return;
      double bord = bord_des_portes();
      if (!(bord > bas && bord < haut)) bord = INCONNU;
      if (std::isnan(bord) && !std::isnan(ga) && !std::isnan(gb)) bord = bas + largeur * (ga / (ga - gb));
      double maille_bas = a, maille_haut = b;
      LOC_MAILLE(std::isnan(bord) ? bas + 0.5 * largeur : std::clamp(bord, bas, haut), maille_bas, maille_haut);
      const bool fermeture = !(maille_bas > bas);
      const bool visee = !fermeture && lentes < VISEES_LENTES_MAXI && !std::isnan(bord);
      if (!fermeture && !visee) {
        maille_bas = a;
        maille_haut = b;
        LOC_MAILLE(bas + 0.5 * largeur, maille_bas, maille_haut);
      }
      const double t = maille_bas > bas ? maille_bas : maille_haut;
      if (!(t > bas && t < haut)) return;
      if (demander(t)) {
        ga = ecart_porte_;
        if (remplacee == -1) gb *= 0.5;
        remplacee = -1;
      } else {
        gb = ecart_refuse_;
        if (remplacee == 1) ga *= 0.5;
        remplacee = 1;
      }
      lentes = visee && std::min(b, refuse_) - std::max(a, porte_) > 0.5 * largeur ? lentes + 1 : 0;
    }
  }

 private:
  // Where the excess reaches 0 on the line through the two greatest steps
  // carried; NaN where either is unmeasured or it does not rise to 0.
  double bord_des_portes() const {
    const double pente = (ecart_porte_ - ecart_porte_avant_) / (porte_ - porte_avant_);
    if (!(pente > 0.0) || !std::isfinite(pente) || !(ecart_porte_ <= 0.0)) return INCONNU;
    return porte_ - ecart_porte_ / pente;
  }

  DIM_JUGE_RAYON& juge_;
  std::size_t k_;
  bool rapide_;
  bool deduire_ = true;
  // The greatest step carried, the one carried before it, the least
  // refused, and the strains' excess at each.
  double porte_ = -INFINI, porte_avant_ = -INFINI, refuse_ = INFINI;
  double ecart_porte_ = INCONNU, ecart_porte_avant_ = INCONNU, ecart_refuse_ = INCONNU;
  DIM_JUGE::Refus refus_;
};

// The halving about `guess`, the judge asked through `rayon` (with
// `viser`, the edge aimed at once it is bracketed); `refusee` the least step
// refused when `avec_refus`.
double LOC_MOITIES(Rayon& rayon, double guess, bool viser, double& refusee, bool& avec_refus) {
  avec_refus = false;
  double pas = DIM_CAPACITE_PAS;
  double a = guess, b = guess;
  if (rayon.porte(guess)) {
    for (b = a + pas; rayon.porte(b); b = a + pas) {
      a = b;
      pas *= 4.0;
      if (a >= DIM_CAPACITE_MAXI) return DIM_CAPACITE_MAXI;
    }
  } else {
    for (a = b - pas; !rayon.porte(a); a = b - pas) {
      b = a;
      pas *= 4.0;
      if (b <= -0.5) {
        refusee = b;
        avec_refus = true;
        return -0.5;
      }
    }
  }
  if (viser) rayon.viser(a, b);
  while (b - a > DIM_CAPACITE_PRECISION && !rayon.en_panne()) {
    const double m = 0.5 * (a + b);
    if (rayon.porte(m)) {
      a = m;
    } else {
      b = m;
    }
  }
  refusee = b;
  avec_refus = true;
  return a;
}

// The capacity by the halving about `guess` through `rayon` (see
// `LOC_MOITIES`; the edge aimed at with Newton's search alone, whose
// excesses measure it), its lower end asked of the judge where it was inferred,
// and its upper end too with `verifier_refusee`: `refus` then how Newton's
// search refused it. Where the judge belies what was inferred, the halving
// is made again asking every step.
double LOC_CAPACITE(DIM_JUGE_RAYON& juge, std::size_t k, bool rapide, Rayon& rayon, double guess, bool verifier_refusee,
                    double& refusee, bool& avec_refus, DIM_JUGE::Refus& refus) {
  const double c = LOC_MOITIES(rayon, guess, rapide, refusee, avec_refus);
  if (!avec_refus || juge.en_panne()) return c;
  bool sure = c == -0.5 || c >= rayon.porte_max() || rayon.demander(c);
  if (sure && verifier_refusee && refusee > rayon.refuse_min()) sure = !rayon.demander(refusee);
  if (sure || juge.en_panne()) {
    refus = rayon.refus();
    return c;
  }
  Rayon tout(juge, k, rapide);
  tout.tout_demander();
  const double d = LOC_MOITIES(tout, guess, false, refusee, avec_refus);
  refus = tout.refus();
  return d;
}

// The design's judge as a capacity asks it.
class JugeRayon final : public DIM_JUGE_RAYON {
 public:
  explicit JugeRayon(DIM_JUGE& juge) : juge_(juge) {}
  bool en_panne() const override { return juge_.en_panne(); }
  bool porte(std::size_t k, double facteur, bool rapide) override { return juge_.porte(k, facteur, rapide); }
  double ecart() const override { return juge_.ecart(); }
  const DIM_JUGE::Refus& refus() const override { return juge_.refus(); }
  bool porte_apres_refus(std::size_t k, double facteur, const DIM_JUGE::Refus& r) override {
    return juge_.porte_apres_refus(k, facteur, r);
  }

 private:
  DIM_JUGE& juge_;
};

// The capacity as the halving finds it, from Newton's search and then the
// full judge (see `DIM_CAPACITE`), unbounded.
double LOC_CAPACITE_JUGEE(DIM_JUGE_RAYON& juge, std::size_t k, double guess) {
  double refusee = 0.0;
  bool avec_refus = false;
  DIM_JUGE::Refus refus;
  Rayon newton(juge, k, true);
  const double c = LOC_CAPACITE(juge, k, true, newton, guess, true, refusee, avec_refus, refus);
  if (!avec_refus || juge.en_panne()) return c;
  if (!juge.porte_apres_refus(k, 1.0 + refusee, refus)) return c;
  // The full judge carries every step Newton's search carries, and the
  // least step it refused: its own edge lies beyond, most often by less
  // than the precision (the minimisation balances efforts a hair beyond
  // those Newton's search reaches within the bounds). It is asked one
  // precision further, and its halving asks it only between the two.
  Rayon plein(juge, k, false);
  plein.porter(std::max(newton.porte_max(), refusee));
  plein.demander(refusee + DIM_CAPACITE_PRECISION);
  return LOC_CAPACITE(juge, k, false, plein, guess, false, refusee, avec_refus, refus);
}

}  // namespace

double DIM_CAPACITE(DIM_JUGE& juge, std::size_t k, double guess) {
  JugeRayon rayon(juge);
  return DIM_CAPACITE(rayon, k, guess);
}

// The bracket grows by steps four times longer each time and may end
// beyond DIM_CAPACITE_MAXI or below -0.5, where its halving would then
// find the edge: such a capacity is one of the bounds.
double DIM_CAPACITE(DIM_JUGE_RAYON& juge, std::size_t k, double guess) {
  return std::clamp(LOC_CAPACITE_JUGEE(juge, k, guess), -0.5, DIM_CAPACITE_MAXI);
}

}  // namespace kvo
