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
constexpr int VISEES_MAXI = 3;
constexpr int VISEES_LENTES_MAXI = 1;
// The part of the precision that an aimed step keeps from either end of
// the interval: aimed at the edge itself, the step and the end beside it
// then leave less than the precision between them.
constexpr double MARGE_VISEE = 0.25;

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

  // Steps aimed where the excess, interpolated between the greatest step
  // carried and the least refused, reaches 0 (regula falsi in its Illinois
  // form: the end kept twice in a row weighs half), each kept a little
  // within the interval; a halving where the excess is unknown at an end or
  // an aimed step kept more than half of the interval. Until the interval
  // is narrower than the precision.
  //
  // Where the line through the two greatest steps carried puts the edge
  // in the halving's last interval above the greater (the excess is smooth
  // up to the edge, and an aimed step most often lands just below it), the
  // step asked is that interval's upper end, one of the halving's own
  // steps: refused, it closes the interval, and the halving asks nothing
  // more between the two. Aimed through the refused end instead, where the
  // excess most often jumps, the step would leave the halving a wide
  // interval.
  void viser(double a, double b) {
    double ga = ecart_porte_, gb = ecart_refuse_;
    int remplacee = 0;  // the end replaced last: -1 the carried, +1 the refused
    int lentes = 0;
    for (int n = 0; n <= VISEES_MAXI && !juge_.en_panne(); ++n) {
      const double largeur = refuse_ - porte_;
      if (!(largeur > DIM_CAPACITE_PRECISION)) return;
      const double fermeture = pas_fermant(a, b);
      // The last turn only closes.
      if (n == VISEES_MAXI && std::isnan(fermeture)) return;
      double t = std::isnan(fermeture) ? porte_ + 0.5 * largeur : fermeture;
      const bool visee = std::isnan(fermeture) && lentes < VISEES_LENTES_MAXI && !std::isnan(ga) && !std::isnan(gb);
      if (visee) {
        const double marge = MARGE_VISEE * DIM_CAPACITE_PRECISION;
        t = std::clamp(porte_ + largeur * (ga / (ga - gb)), porte_ + marge, refuse_ - marge);
      }
      if (demander(t)) {
        ga = ecart_porte_;
        if (remplacee == -1) gb *= 0.5;
        remplacee = -1;
      } else {
        gb = ecart_refuse_;
        if (remplacee == 1) ga *= 0.5;
        remplacee = 1;
      }
      lentes = visee && refuse_ - porte_ > 0.5 * largeur ? lentes + 1 : 0;
    }
  }

 private:
  // The upper end of the halving's last interval (from [a, b]) that holds
  // the edge, where the line through the two greatest steps carried puts
  // the edge in the interval just above the greater, and that end is not
  // known refused; NaN otherwise.
  double pas_fermant(double a, double b) const {
    const double pente = (ecart_porte_ - ecart_porte_avant_) / (porte_ - porte_avant_);
    if (!(pente > 0.0) || !std::isfinite(pente) || !(ecart_porte_ <= 0.0)) return INCONNU;
    const double bord = porte_ - ecart_porte_ / pente;
    if (!(bord >= porte_ && bord < refuse_)) return INCONNU;
    LOC_MAILLE(bord, a, b);
    return a <= porte_ && b > porte_ && b < refuse_ ? b : INCONNU;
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
