// Further operations of the spline tool: the extremums of a defined spline,
// and linear operators of the natural cubic spline through fixed abscissae
// (zero second derivative at both ends), independent of the ordinates: the
// matrices giving its second derivatives and its slopes at the nodes, the
// vector giving the area under it, and the matrix giving its values at
// control abscissae, each as a product with the vector of node ordinates.
//
// They report through the spline's seven-digit result codes (0 is success;
// SPLINE_ERR_MESSAGE gives their texts). A refused call leaves its result
// tables all zero, except that the extremums listed before a refusal stay.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/numeric/spline.h"

namespace kvo {

// A matrix of doubles indexed from 0, row by row.
class SPLINE_MATRICE {
 public:
  SPLINE_MATRICE() = default;
  // A matrix of zeros of `lignes` rows and `colonnes` columns.
  SPLINE_MATRICE(std::size_t lignes, std::size_t colonnes)
      : lignes_(lignes), colonnes_(colonnes), valeurs_(lignes * colonnes, 0.0) {}

  std::size_t lignes() const { return lignes_; }
  std::size_t colonnes() const { return colonnes_; }
  double& operator()(std::size_t i, std::size_t j) { return valeurs_[i * colonnes_ + j]; }
  double operator()(std::size_t i, std::size_t j) const { return valeurs_[i * colonnes_ + j]; }
  // Sets every element to v.
  void remplir(double v) { std::fill(valeurs_.begin(), valeurs_.end(), v); }

 private:
  std::size_t lignes_ = 0;
  std::size_t colonnes_ = 0;
  std::vector<double> valeurs_;
};

// The local maxima and minima of the spline, interval by interval: the
// stationary point of each interval's cubic that lies inside it (ends
// included) and is no inflection, its abscissa into tab_ext and the second
// derivative there (negative at a maximum) into tab_ys, n_ext of them. Both
// tables are cleared first. Codes: an empty spline 4110060; two stationary
// points in one interval 4110080; more extremums than room in the tables
// 4110010.
void SPLINE_EXTREMUMS(const SPLINE& spline, std::int32_t& n_ext, std::span<double> tab_ext, std::span<double> tab_ys,
                      std::int32_t& code);

// mat_ys(i, j): the second derivative of the natural spline at node i per
// unit of the ordinate of node j; rows 0 and n are zero. mat_ys must be
// (n + 1) by (n + 1) for the n + 1 abscissae of tab_x. Codes: fewer than two
// abscissae or another shape 4110010; a gap below 1e-14 4110020; no memory
// 4110040; a singular system 4110050.
void SPLINE_MATRICE_YS(std::span<const double> tab_x, SPLINE_MATRICE& mat_ys, std::int32_t& code);

// mat_yp(i, j): the slope of the natural spline at node i per unit of the
// ordinate of node j, from the mat_ys of the same abscissae. Without two
// abscissae, or with matrices of other shapes than (n + 1) by (n + 1), mat_yp
// is set to zero.
void SPLINE_MATRICE_YP(std::span<const double> tab_x, const SPLINE_MATRICE& mat_ys, SPLINE_MATRICE& mat_yp);

// vt_surface(j): the area under the natural spline from the first to the last
// abscissa per unit of the ordinate of node j (abscissa unit). Codes:
// vt_surface not of the size of tab_x 4110010, then those of
// SPLINE_MATRICE_YS.
void SPLINE_VECTEUR_SURFACE(std::span<const double> tab_x, std::span<double> vt_surface, std::int32_t& code);

// mat_c(k, j): the value of the natural spline at the control abscissa
// tab_xc(k) per unit of the ordinate of node j; a control abscissa outside the
// nodes by at most 1e-9 takes the value at the end node. Codes: fewer than two
// abscissae, no control abscissa or mat_c not of (controls) by (abscissae)
// 4110010; those of SPLINE_MATRICE_YS; a control abscissa further outside
// 4110090.
void SPLINE_MATRICE_CONTROLE(std::span<const double> tab_x, std::span<const double> tab_xc, SPLINE_MATRICE& mat_c,
                             std::int32_t& code);

}  // namespace kvo
