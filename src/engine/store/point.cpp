/*
 * Builds, copies and orders numbered points, and adds, finds and removes them in a list through
 * the shared list routines. The order looks at the number alone, so a search or a removal builds a
 * key whose coordinates stay zero. Each list call also hands over the error code, its detail and
 * the routine name to report.
 */
#include "engine/store/point.h"
#include "engine/store/routine_names.h"

#include "engine/store/context.h"

namespace kvo {

namespace {

GBD_POINT LOC_CLE_POINT(std::int32_t numero) {
  GBD_POINT cle;
  GBD_POINT_VIDE(cle, numero);
  return cle;
}

}  // namespace

void GBD_POINT_VIDE(GBD_POINT& point, std::int32_t numero) {
  point = GBD_POINT{};
  point.NUMERO = numero;
}

void GBD_POINT_NOUVEAU(GBD_POINT& point, std::int32_t numero, double y, double z) { point = GBD_POINT{numero, y, z}; }

std::int32_t GBD_POINT_NUM_POINT(const GBD_POINT& point) { return point.NUMERO; }

std::array<double, 2> GBD_POINT_YZ_POINT(const GBD_POINT& point) { return {point.Y, point.Z}; }

void GBD_POINT_COPIER(GBD_POINT& cible, const GBD_POINT& source, std::int32_t& statut) {
  cible = source;
  statut = 0;
}

int GBD_POINT_COMPARER(const GBD_POINT& a, const GBD_POINT& b) {
  // Comparing avoids the overflow that a subtraction could meet: -2147483648 minus 1 does not fit
  // in 32 bits.
  return a.NUMERO < b.NUMERO ? -1 : (a.NUMERO > b.NUMERO ? 1 : 0);
}

void GBD_POINT_LST_AJOUTER(LST_LISTE<GBD_POINT>& liste, const GBD_POINT& point, SC2_STATUT& statut) {
  // The flag is read at each addition, so changing it affects later points only.
  const auto doublon = engine().PAR_REDEFINITION ? lst_detail::Doublon::REMPLACER : lst_detail::Doublon::REFUSER;
  lst_detail::LOC_AJOUTER(liste, point, doublon, ERR_POINT_EXISTE, point.NUMERO, routine_name::GBD_POINT_LST_Ajouter, statut);
}

GBD_POINT* GBD_POINT_LST_CHERCHER(LST_LISTE<GBD_POINT>& liste, std::int32_t numero, SC2_STATUT& statut) {
  return lst_detail::LOC_CHERCHER(liste, LOC_CLE_POINT(numero), ERR_NON_POINT, numero, routine_name::GBD_POINT_LST_Chercher, statut);
}

void GBD_POINT_LST_SUPPRIMER(LST_LISTE<GBD_POINT>& liste, std::int32_t numero, SC2_STATUT& statut) {
  lst_detail::LOC_SUPPRIMER(liste, LOC_CLE_POINT(numero), ERR_NON_POINT, numero, routine_name::GBD_POINT_LST_Chercher,
                            routine_name::GBD_POINT_LST_Supprimer, false, statut);
}

}  // namespace kvo
