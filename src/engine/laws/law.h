// The engine's stress-strain law record and the list of all laws.
//
// A law is a piecewise polynomial of the strain: the strains where its
// intervals begin, one polynomial of degree 0 to 3 per interval, a hole type
// (2000 to 2003) and an optional admissible strain range. Laws are keyed by
// limit-state number, then material number. Strains have no unit, stresses
// are in MPa, compression is positive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/store/list.h"
#include "engine/store/status.h"

namespace kvo {

// Hole types of a law.
inline constexpr std::int32_t TYPE_TROU_MIN = 2000;
inline constexpr std::int32_t TYPE_TROU_MAX = 2003;
// Highest polynomial degree of a law.
inline constexpr std::int32_t LOI_DEGRE_MAX = 3;

// A coefficient table: rows 0..d (the degree of each term), one column per
// interval, both indexed from 0. The coefficients of one interval are
// contiguous: column(j)[k] is the coefficient of strain^k on interval j.
class GBD_LOI_COEFFS {
 public:
  GBD_LOI_COEFFS() = default;
  // A table of zeros with `lignes` rows (degree + 1) and `colonnes` columns.
  GBD_LOI_COEFFS(std::int32_t lignes, std::int32_t colonnes);

  std::int32_t lignes() const { return lignes_; }
  std::int32_t colonnes() const { return colonnes_; }
  // The degree, that is the last row index; -1 for a table without rows.
  std::int32_t degre() const { return lignes_ - 1; }

  // Coefficient of strain^k on interval j.
  double& operator()(std::int32_t k, std::int32_t j) { return valeurs_[index(k, j)]; }
  double operator()(std::int32_t k, std::int32_t j) const { return valeurs_[index(k, j)]; }
  // The d + 1 coefficients of interval j, from degree 0 upward.
  std::span<double> colonne(std::int32_t j) {
    return {valeurs_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_),
            static_cast<std::size_t>(lignes_)};
  }
  std::span<const double> colonne(std::int32_t j) const {
    return {valeurs_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_),
            static_cast<std::size_t>(lignes_)};
  }

  friend bool operator==(const GBD_LOI_COEFFS&, const GBD_LOI_COEFFS&) = default;

 private:
  std::size_t index(std::int32_t k, std::int32_t j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_) + static_cast<std::size_t>(k);
  }

  std::int32_t lignes_ = 0;
  std::int32_t colonnes_ = 0;
  std::vector<double> valeurs_;
};

// The law record. Read and change it through the routines below.
struct GBD_LOI {
  std::int32_t NUM_MATERIAU = ENGINE_INDEFINI;
  std::int32_t NUM_ETAT_LIM = ENGINE_INDEFINI;
  // EPSILONS[j] is the strain where interval j begins (0-based); interval 0
  // reaches down without limit and the last one up without limit, so
  // EPSILONS[0] is kept but bounds nothing.
  std::vector<double> EPSILONS;
  // COEFFS(k, j): stress = sum over k of COEFFS(k, j) * strain^k on interval j
  // (in the strain itself, not shifted to the interval's start).
  GBD_LOI_COEFFS COEFFS;
  std::int32_t TYPE_TROU = TYPE_TROU_MIN;
  // Lowest and highest admissible strain; ENGINE_NON_DONNE means no bound.
  std::array<double, 2> BORNES = {ENGINE_NON_DONNE, ENGINE_NON_DONNE};
};

// The default law, with the key numbers that are given.
void GBD_LOI_VIDE(GBD_LOI& loi, std::optional<std::int32_t> num_materiau = std::nullopt,
                  std::optional<std::int32_t> num_etat_lim = std::nullopt);

// Stores both key numbers; no check.
void GBD_LOI_FIXER_NUMEROS(GBD_LOI& loi, std::int32_t num_materiau, std::int32_t num_etat_lim);

// Builds a law from its interval starts (one per interval) and its
// coefficient table (degree + 1 rows, one column per interval). Refusals:
// no interval 43000; degree outside 0..3 43010 (detail the degree); columns
// other than intervals 42000 (detail the intervals); interval starts from the
// second on not strictly increasing 43020 (detail: the position, from 1, of
// the smallest difference); no memory 40010. A refused law is left empty.
void GBD_LOI_CREER(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> epsilons,
                   const GBD_LOI_COEFFS& coeffs, GBD_LOI& loi, SC2_STATUT& statut);

// The unit mechanical law: one interval, stress = strain.
void GBD_LOI_MECA(GBD_LOI& loi);

std::int32_t GBD_LOI_NUM_MATERIAU(const GBD_LOI& loi);
std::int32_t GBD_LOI_NUM_ETAT_LIM(const GBD_LOI& loi);
// Number of intervals; 0 for a law without intervals.
std::int32_t GBD_LOI_NBRE_INTERV(const GBD_LOI& loi);
// Degree of the polynomials; -1 for a law without coefficient table.
std::int32_t GBD_LOI_DEGRE(const GBD_LOI& loi);
// The law's own interval starts and coefficients (no copy). Written here, so
// that the integration, which asks for them for every entry at every
// evaluation, reads them in place.
inline std::vector<double>& GBD_LOI_PT_EPSILONS(GBD_LOI& loi) { return loi.EPSILONS; }
inline const std::vector<double>& GBD_LOI_PT_EPSILONS(const GBD_LOI& loi) { return loi.EPSILONS; }
inline GBD_LOI_COEFFS& GBD_LOI_PT_COEFFS(GBD_LOI& loi) { return loi.COEFFS; }
inline const GBD_LOI_COEFFS& GBD_LOI_PT_COEFFS(const GBD_LOI& loi) { return loi.COEFFS; }

// Stores a hole type of 2000 to 2003; any other gives 43030 (detail the value).
void GBD_LOI_FIXER_TYPE_TROU(GBD_LOI& loi, std::int32_t type_trou, SC2_STATUT& statut);
std::int32_t GBD_LOI_TYPE_TROU(const GBD_LOI& loi);

// Replaces both strain bounds; a bound absent or equal to ENGINE_NON_DONNE
// is no bound. Two bounds with the lower not below the upper give 43040.
void GBD_LOI_FIXER_BORNES(GBD_LOI& loi, std::optional<double> basse, std::optional<double> haute,
                          SC2_STATUT& statut);
inline void GBD_LOI_LIRE_BORNES(const GBD_LOI& loi, double& basse, double& haute) {
  basse = loi.BORNES[0];
  haute = loi.BORNES[1];
}

// Deep copy; copying the default law releases the target's tables. Without
// memory the target is left as it was and 40010 is recorded; with a status
// the caller receives 40010, without one the run stops.
void GBD_LOI_COPIER(GBD_LOI& cible, const GBD_LOI& source, std::int32_t* statut = nullptr);

// -1, 0 or 1 by limit-state number, then material number.
int GBD_LOI_COMPARER(const GBD_LOI& a, const GBD_LOI& b);

template <>
struct ListTraits<GBD_LOI> {
  static void copier(GBD_LOI& cible, const GBD_LOI& source, std::int32_t& statut) {
    GBD_LOI_COPIER(cible, source, &statut);
  }
  static int comparer(const GBD_LOI& a, const GBD_LOI& b) { return GBD_LOI_COMPARER(a, b); }
  static NodePool<GBD_LOI>& pool();
};

// The list of all laws.

// Adds a copy of the law; a key already present gives 43050 (detail the
// material number) unless PAR_REDEFINITION asks for replacement.
void GBD_LOI_LST_AJOUTER(const GBD_LOI& loi, SC2_STATUT& statut);
// The stored law of that key (changes through it change the store); null and
// 43060 (detail the material number) when absent.
GBD_LOI* GBD_LOI_LST_CHERCHER(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut);
// Removes and releases the law of that key; 43060 when absent.
void GBD_LOI_LST_SUPPRIMER(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut);
// Empties the list of laws and releases the law pool.
void GBD_LOI_LST_QUITTER();
// Number of laws.
std::int32_t GBD_LOI_LST_NBRE();
// The first law (made current), null when there is none.
GBD_LOI* GBD_LOI_LST_PREMIERE();
// The next law; at the last law it stays there, gives it again and sets the
// end flag.
GBD_LOI* GBD_LOI_LST_SUIVANTE(bool* fin = nullptr);

}  // namespace kvo
