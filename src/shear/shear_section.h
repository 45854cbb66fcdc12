// The thin-walled shear and torsion section: its own copies of the junction
// points and walls of a discretised wall set, the packed matrices of its two
// linear systems and every result that the note tables and the stresses
// read.
//
// Results are curvilinear (line integrals along the mean lines, thickness
// times abscissa) and per unit load with a shear modulus of 1. Direction 1
// is a force along the principal Y axis (inertia M_IZ, fields ending in _Y,
// reduced section M_AY), direction 2 a force along the principal Z axis
// (M_IY, _Z, M_AZ). Symmetric matrices are packed: the lower triangle row by
// row, entry (i, j), i >= j, at position i(i-1)/2 + j (from 1).
//
// Calling order: creation; every junction point; every wall; the pipeline;
// the tables; the stresses of each load set; destruction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/not_given.h"
#include "shear/wall_records.h"

namespace kvo {

// A list of results: in the text note its header paragraph and one bullet
// per fixed-width row, which align their columns; in the HTML note a table
// whose first row names the columns.
struct CIS_LISTE_RESULTATS {
  std::string entete;                             // header paragraph of the text note
  std::vector<std::string> colonnes;              // column names of the HTML table
  std::vector<std::string> lignes;                // rows of the text note
  std::vector<std::vector<std::string>> valeurs;  // cells of the HTML table, row by row
};
void CIS_ECRIRE_LISTE_RESULTATS(const CIS_LISTE_RESULTATS& liste);

class CIS_CISAILLEMENT_SECTION {
 public:
  std::int32_t M_NB_PAROIS = 0;
  std::int32_t M_NB_POINTS_JONCTION = 0;
  // Sized once by CIS_CREER_SECTION and never resized, so that the walls'
  // pointers into the point array stay valid.
  std::vector<CIS_POINT_JONCTION_PAROIS> M_LES_POINTS_JONCTION;
  std::vector<CIS_PAROI> M_LES_PAROIS;
  // The curvilinear moments are summed about the middle of the junction
  // points' extent, a point of the section: moments about a distant origin
  // would leave the centred inertias to the difference of large numbers.
  double M_Y_REFERENCE = NR, M_Z_REFERENCE = NR;
  MomentsParois M_MOMENTS_CURVILIGNES{NR, NR, NR, NR, NR, NR};
  double M_AIRE = NR;
  double M_YCG = NR, M_ZCG = NR;
  double M_ANGLE_PRINCIPAL = NR;  // degrees
  double M_COS_ANGLE = NR, M_SIN_ANGLE = NR;
  double M_IY = NR, M_IZ = NR;
  double M_AY = NR, M_AZ = NR;
  double M_YCT_INITIAL = NR, M_ZCT_INITIAL = NR;
  double M_YCT = NR, M_ZCT = NR;
  double M_KT = NR, M_K0 = NR, M_K1 = NR;
  double M_IPT = NR;
  double M_IW = NR;
  double M_TORSION_UNITAIRE = NR;
  std::vector<double> M_MATRICE_SYMETRIQUE_CISAILLEMENT;  // order nJ - 1
  std::vector<double> M_MATRICE_SYMETRIQUE_TORSION;       // order nJ
  std::vector<double> M_INV_DIAGONALE_MATRICE_D;          // one per wall
  // Set by a failed calculation whose shear system could not be solved
  // (rather than its torsion system).
  bool M_ECHEC_SYSTEME_CISAILLEMENT = false;
  // Scales of the drawings.
  double M_MAX_AIRE_SECTORIELLE = 0.0;
  double M_MAX_FLUX_CISAILLEMENT_Y = 0.0, M_MAX_FLUX_CISAILLEMENT_Z = 0.0;
  double M_MAX_FLUX_TORSION = 0.0;
  double M_MAX_TAU = 0.0;

  CIS_CISAILLEMENT_SECTION() = default;
  // The walls point into the object's own point array: it is never copied.
  CIS_CISAILLEMENT_SECTION(const CIS_CISAILLEMENT_SECTION&) = delete;
  CIS_CISAILLEMENT_SECTION& operator=(const CIS_CISAILLEMENT_SECTION&) = delete;

  // Sets the counts and sizes the arrays; walls and points start as default
  // records, the drawing scales at 0. The arrays must not be allocated.
  void CIS_CREER_SECTION(std::int32_t nb_parois, std::int32_t nb_points);
  // Counts back to 0, arrays released; results kept.
  void CIS_DETRUIRE_SECTION();
  // Stores a copy of the wall at the position (from 1) and aims it at the
  // object's junction points; its start point must be stored already.
  void CIS_SET_PAROI(std::int32_t position, const CIS_PAROI& paroi);
  CIS_PAROI* CIS_GET_PT_PAROI(std::int32_t position);
  void CIS_SET_POINT_JONCTION(std::int32_t position, const CIS_POINT_JONCTION_PAROIS& point);
  CIS_POINT_JONCTION_PAROIS* CIS_GET_PT_POINT_JONCTION(std::int32_t position);
  // The pipeline: connectivity check, then principal frame, shear, torsion,
  // final flows and sectorial characteristics; nothing is computed when the
  // check sets the flag. Returns false when the shear or torsion stiffness
  // of the walls is too small to be solved (walls too thin for their
  // extent): the characteristics are then incomplete and must not be used.
  bool CIS_CALCUL_CISAILLEMENT_TORSION(bool& erreur);
  // The wall of the smallest thickness (at either end), none without walls.
  const CIS_PAROI* CIS_PAROI_LA_PLUS_MINCE() const;
  // The wall whose thickness (the larger end) exceeds its length the most,
  // none when every wall is longer than thick.
  const CIS_PAROI* CIS_PAROI_PLUS_EPAISSE_QUE_LONGUE() const;
  // Stresses of every wall under one load set (MN, MN.m; MPa) and their
  // note chapter. brut: loads in the principal frame at the centre of
  // gravity; otherwise in the initial frame through its origin.
  void CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS(std::string_view titre, bool brut, double fy, double fz,
                                                          double mx);
  // Note tables of the characteristics, the sectorial areas and the unit
  // flows; titre has no effect on what is written. The warnings given are
  // written beside the characteristics.
  void CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view titre, std::string_view nom_section,
                                                 const std::vector<std::string>& avertissements = {}) const;
  // Each characteristic of the note's list: its name ("Inertie Torsion
  // Totale - Kt") and its value as the list prints it.
  std::vector<std::pair<std::string, std::string>> caracteristiques_imprimees() const;
  // Note tables of the junction points and of the walls.
  void CIS_EDITER_PAROIS_MINCES(std::string_view nom_section) const;
  // One drawing of one result (code of CIS_DESSINER_RESULTATS_PAROI: 6
  // thicknesses, 7 sectorial areas, 8 torsion flows, 9 and 10 shear flows,
  // 13 largest stresses) in the drawings folder: normal, embedded in the
  // note under the title "Dessin " + nom, or wide, linked from the note.
  // Each call takes the next drawing number of the run; a file that cannot
  // be opened sets the flag with a command error.
  void CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view nom_section, std::int32_t code,
                                                   std::string_view nom, bool large, bool& erreur) const;
  // The walls' mean lines (blue) and a dot on every junction point,
  // numbered when asked, into the open drawing.
  void CIS_DESSINER_LIGNE_MOYENNE(const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z,
                                  bool numerote) const;
  // The principal axes Y and Z from the centre of gravity (red), half the
  // smaller side of the extent long, into the open drawing.
  void CIS_DESSINER_REPERE_PRINCIPAL(const std::array<double, 2>& emprise_y,
                                     const std::array<double, 2>& emprise_z) const;
  // Sets the flag, with a console warning, when the walls do not form one
  // connected set or one of them has a zero length or a thickness <= 0.
  void CIS_VERIFICATION_CONNEXITE_SECTION_A_PAROIS(bool& erreur) const;
  // Area, centre of gravity, principal angle and inertias (m2, m, deg, m4).
  void CIS_CALCUL_INERTIES_PRINCIPALES_CURVILIGNES();
  // Moments and frame, then wall lengths and principal coordinates.
  void CIS_PASSAGE_AU_REPERE_PRINCIPAL_CURV_FINAL();
  // K0, conductances, shear system, shear centre, reduced sections; false
  // when the shear system cannot be factorised (no stiffness left).
  bool CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_PAROIS_MINCES();
  // Torsion system of a unit torque and the torsion flow of every wall;
  // false when the torsion system cannot be factorised.
  bool CIS_CALCUL_CARACTERISTIQUES_TORSION_PAROIS_MINCES();
  // Unit shear flows at both wall ends, unit antisymmetric stress, Kt, K1.
  void CIS_CALCUL_FLUX_UNITAIRES_FINAUX_PAROIS_MINCES();
  // Principal sectorial areas, Iw and Ipt.
  void CIS_CALCUL_CARACTERISTIQUES_SECTORIELLES();
  // Thickness types and the six curvilinear moments.
  void CIS_CALCUL_CARACTERISTIQUES_NP_SECTION();
  // Start flows of one direction (unnormalised); returns the moment term of
  // the direction (the shear-centre coordinate up to its sign).
  double CIS_CALCUL_INCONNUES_CISAILLEMENT(std::int32_t direction, double inertie);
  // Reduced section of one direction, m2 (0 when the energy sum is 0).
  double CIS_CALCUL_SECTIONS_REDUITES(std::int32_t direction, double inertie) const;

  // The note's text of a computed value, 12 characters: fixed point (F12.4)
  // where it shows the value's digits, else the exponent form (E12.5), five
  // significant digits. A value within the noise of its quantity (at most
  // fmt::NOISE_LEVEL times echelle, the quantity's scale) is 0.
  static std::string texte_valeur(double valeur, double echelle);
  // Fields of the note rows: a computed real in 14 characters (texte_valeur),
  // a given real (a coordinate, a thickness) in F12.4 and an integer in 8
  // (I10 cut to 8), all right-adjusted.
  static std::string champ_reel(double valeur, double echelle = 0.0);
  static std::string champ_donnee(double valeur);
  static std::string champ_entier(std::int32_t valeur);
  // The scale of a quantity for its noise level: its magnitude in the result
  // (the largest of its values), at least the power n of the section's
  // extent (rayon) for a quantity that may be zero throughout. Every
  // computation works about a point of the section, so that no scale
  // depends on where the section is drawn.
  double echelle(double grandeur, int puissance) const;
  // The section's own extent, metres: the largest distance of a junction
  // point from the centre of gravity (from the middle of the points' extent
  // before the centre is computed).
  double rayon() const;

 private:
  static constexpr double NR = HUGE_NON_RENSEIGNE<double>;
  // Adds the conductance of every wall to a packed matrix whose rows below
  // the last junction point are those of the wall network.
  void ajouter_bloc_conductances(std::vector<double>& matrice) const;
  // Index in a packed array of the entry (i, j), i >= j, both from 1.
  static std::size_t rang(std::int64_t i, std::int64_t j) { return static_cast<std::size_t>(i * (i - 1) / 2 + j - 1); }
};

// Cholesky factor of the packed symmetric matrix of the order, in place;
// false, the factor left incomplete, at the first pivot at or below the
// tolerance times its diagonal entry.
bool CIS_FACTORISATION_CHOLESKI(std::span<double> a, std::int32_t ordre, double tolerance);

}  // namespace kvo
