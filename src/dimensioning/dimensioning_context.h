// The state of the design module for the whole run: the number of the
// current pass of the set being designed, the three work vectors of filling
// coefficients of a DIME block, and the table of the design passes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/vector.h"

namespace kvo {
struct CalculEntree;
}  // namespace kvo

namespace kvo {

// A design pass: the record of the set (section, set, engine numbers, the
// run's prestress method, whether the set is phased), the first-pass flag
// and the pass status out (1 designed, 2 failed, 3 designed short of the
// optimum).
using PasseDimensionnement = void (*)(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut);

// The design methods (order of the pass table): every G+Q combination of a
// reinforced set without phases designed at once, or the construction
// states of a prestressed section or a phased set built first (a set
// without phases is one phase). The bonding of the cables stands in the
// record.
enum class TypePasse : std::size_t {
  BetonArme = 0,
  Phasage = 1,
};
inline constexpr std::size_t NOMBRE_PASSES = 2;

// Pass statuses.
inline constexpr std::int32_t PASSE_DIMENSIONNEE = 1;
inline constexpr std::int32_t PASSE_ECHEC = 2;
inline constexpr std::int32_t PASSE_NON_OPTIMALE = 3;

// Names of the work vectors.
inline constexpr std::string_view NOM_REM_TOUTES = "Rem_zone_dim_toutes_sollicitations";
inline constexpr std::string_view NOM_REM_COURANTE = "Rem_zone_dim_sollicitation_ite_courante";
inline constexpr std::string_view NOM_REM_PRECEDENTE = "Rem_zone_dim_sollicitation_ite_precedente";

struct DimensioningContext {
  // Number of the current pass of the set being designed (0 at load).
  std::int32_t GLO_ITERATION_DIMENSIONNEMENT = 0;
  // Filling coefficients of the designable zones by rank (KVO_DOUBLE): the
  // envelope over the sets of the block, the latest design step that
  // produced areas, and the previous pass. Alive from DIME to FIN_DIME.
  UEF_VECTOR Rem_zone_dim_toutes_sollicitations;
  UEF_VECTOR Rem_zone_dim_sollicitation_ite_courante;
  UEF_VECTOR Rem_zone_dim_sollicitation_ite_precedente;
  // The pass of each method (order of TypePasse).
  std::array<PasseDimensionnement, NOMBRE_PASSES> passes{};
};

// The module state, with its passes installed.
DimensioningContext& dimensioning();
// Puts the module state back as it is at load.
void reset_dimensioning();

// The pass of the kind in the table.
PasseDimensionnement& passe(TypePasse type);

}  // namespace kvo
