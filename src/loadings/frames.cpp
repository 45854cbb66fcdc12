#include "loadings/frames.h"

#include <cmath>

#include "core/simple_records.h"
#include "core/text.h"
#include "sections/section_activation.h"

namespace kvo {

Efforts KVO_EFFORTS_ANCIEN_REPERE(const Efforts& efforts, const Repere& repere) {
  const auto [n, my, mz] = efforts;
  const auto [y0, z0, alpha] = repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  return {n, my * c - mz * s + n * z0, my * s + mz * c - n * y0};
}

Efforts KVO_EFFORTS_NOUVEAU_REPERE(const Efforts& efforts, const Repere& repere) {
  const auto [n, my, mz] = efforts;
  const auto [y0, z0, alpha] = repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  const double a = my - n * z0;
  const double b = mz + n * y0;
  return {n, a * c + b * s, b * c - a * s};
}

Repere repere_donne(const KVO_SOLLICITATIONS& sollicitations) {
  return {sollicitations.m_le_y, sollicitations.m_le_z, sollicitations.m_l_angle * std::acos(0.0) / 90.0};
}

namespace {

// The set's own load frame; a BRUT frame activates the whole section.
Repere repere_sollicitations(const KVO_SOLLICITATIONS& s) {
  if (s.m_le_type_repere == REPERE_DONNE) return repere_donne(s);
  if (s.m_le_type_repere == REPERE_BRUT) return KVO_GET_REPERE_BRUT_SECTION(s.m_le_nom_section);
  return {0.0, 0.0, 0.0};
}

// The raw frame in which the effort is given: that of its zone alone, or of
// the zones of its phase, or of the whole section for a phase without zones
// (the default phase of a set that is not phased).
Repere repere_effort(const KVO_SOLLICITATIONS& s, const KVO_EFFORT& effort) {
  if (!text::same(effort.m_le_repere, REPERE_BRUT_ZONES_ACTIVEES))
    return KVO_GET_REPERE_BRUT_SECTION(s.m_le_nom_section, std::string_view(effort.m_le_repere));
  const KVO_PHASE* phase = effort.m_la_phase;
  if (phase == nullptr || VECTOR_NOMBRE(phase->m_les_zones_actives) == 0)
    return KVO_GET_REPERE_BRUT_SECTION(s.m_le_nom_section);
  return KVO_GET_REPERE_BRUT_SECTION(s.m_le_nom_section, std::nullopt, &phase->m_les_zones_actives);
}

}  // namespace

void KVO_CALCUL_EFFORTS_EN_REPERE_SOLLICITATIONS(const KVO_SOLLICITATIONS& sollicitations, KVO_EFFORT& effort) {
  const Repere rs = repere_sollicitations(sollicitations);
  const Repere rz = repere_effort(sollicitations, effort);
  const Efforts e = KVO_EFFORTS_NOUVEAU_REPERE(
      KVO_EFFORTS_ANCIEN_REPERE({effort.m_le_n, effort.m_le_my, effort.m_le_mz}, rz), rs);
  effort.m_le_n = e[0];
  effort.m_le_my = e[1];
  effort.m_le_mz = e[2];
}

}  // namespace kvo
