// Builders of the stress-strain laws with curved branches: the concrete
// parabola-rectangle laws, the parabola of degree n (fitted by a Hermite
// spline, since a law piece has degree 3 at most), the Sargin laws and the
// ultimate law of prestressing strands.
//
// Compression is positive: the concrete curves lie at positive strains with no
// stress in tension (except the uncracked variant); the strand law lies at
// negative strains. Stresses in MPa, strains without unit. An ultimate strain
// or stress limit given as ENGINE_NON_DONNE means none. Each builder empties
// the error stack first and records a failure of its checks or of the
// creation under its own name; a refused
// bound is recorded by SC2_FIXER_BORNES_LOI only, the law staying created.
#pragma once

#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

// Parabola-rectangle: 0 in tension, (2f/ec2).e - (f/ec2^2).e^2 up to ec2, f
// beyond; upper bound ecu2. Refusals: f <= 0 55030; ec2 <= 0 or ec2 > ecu2
// 43020.
void SC2_LOI_PARABOLE_RECTANGLE(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                                double epsilon_cu2, SC2_STATUT& statut);

// The same law; with the limit switch on and sigma_lim < f, the upper bound is
// the strain where the parabola reaches sigma_lim. sigma_lim < 0 gives 55030.
void SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double f,
                                            double epsilon_c2, double epsilon_cu2, bool avec_limite,
                                            double sigma_lim, SC2_STATUT& statut);

// The uncracked variant: a tension branch E_t.e from -f_ct/E_t to 0 (zero
// below), which is also the lower bound. f_ct <= 0 gives 55030.
void SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double f,
                                               double epsilon_c2, double epsilon_cu2, bool avec_limite,
                                               double sigma_lim, double f_ct, double e_t, SC2_STATUT& statut);

// Parabola of degree n, f.[1 - (1 - e/ec2)^n] up to ec2 then f, as three
// spline pieces through the points at 0, 0.2, 0.9 and 1.0 of ec2 (zero second
// derivative at 0, horizontal at ec2); upper bound ecu2. Refusals: f <= 0
// 55030; n outside [1.4, 2] 43010; ec2 <= 0 or ec2 > ecu2 43020, with the
// console line " erreur def loi ".
void SC2_LOI_PARABOLE_DEGRE_N(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f,
                              double epsilon_c2, double epsilon_cu2, SC2_STATUT& statut);

// The same law; with the limit switch on and sigma_lim < f, the upper bound is
// the strain where the law reaches sigma_lim (0 for sigma_lim = 0). With the
// switch on, sigma_lim < 0 gives 55030.
void SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double n, double f,
                                          double epsilon_c2, double epsilon_cu2, bool avec_limite, double sigma_lim,
                                          SC2_STATUT& statut);

// The Eurocode 2 parabola of degree n: spline pieces through the points at 0,
// 0.5, 0.9 and 1.0 of ec2 with the exact initial tangent n.f/ec2; upper bound
// ecu2. Refusals as SC2_LOI_PARABOLE_DEGRE_N, without console line.
void SC2_LOI_BETON_DEGRE_N_EC2(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double n,
                               double epsilon_c2, double epsilon_cu2, SC2_STATUT& statut);

// The Sargin concrete law f_c.eta.(k + (k' - 1).eta) / (1 + (k - 2).eta +
// k'.eta^2), eta = e/ec1, as four cubic pieces through 13 points of the curve
// up to 3.6.ec1; 0 in tension; upper bound ecu1. Refusals: f_c <= 0 55030;
// k <= 0 55000; ec1 <= 0 or ec1 > ecu1 43020.
void SC2_LOI_SARGIN(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_c, double epsilon_c1,
                    double epsilon_cu1, double k, double k_prime, SC2_STATUT& statut);

// The Sargin law under its code-specific name.
void SC2_LOI_SARGIN_BAEL(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_c, double epsilon_c1,
                         double epsilon_cu1, double k, double k_prime, SC2_STATUT& statut);

// The Eurocode 2 form f_cm.eta.(k - eta) / (1 + (k - 2).eta) as a spline
// through five points up to ecu1 (initial tangent k.f_cm/ec1, horizontal at
// the peak); upper bound ecu1. Refusals as SC2_LOI_SARGIN.
void SC2_LOI_SARGIN_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f_cm, double epsilon_c1,
                            double epsilon_cu1, double k, SC2_STATUT& statut);

// The ultimate law of prestressing strands: three cubic pieces through ten
// points of the curve from 1.06.f down to 0.9.f in tension, then E.e; lower
// bound -0.01. Refusals: f <= 0 55030; E <= 0 55000.
void SC2_LOI_TORONS_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f,
                             SC2_STATUT& statut);

}  // namespace kvo
