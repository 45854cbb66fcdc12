// The section as written in the engine: the engine section copied, as
// active as it is, under a number no section holds, each point that single
// precision moved put at its place as written (study_as_written.h), a
// calculation made on it without a word to the trace, the copy removed.
// EDIT SECT computes its characteristics on it, JUST solicits it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/store/list.h"
#include "engine/store/section.h"
#include "input/study_as_written.h"
#include "sections/section.h"

namespace kvo {

// Copies the engine section (numero_section) with each point the section as
// written moved at its place as written (none: as read), returns what
// calculer(copie) returns on the copy, and removes it.
template <class Calcul>
auto sur_la_copie_ecrite(std::int32_t numero_section, const SectionEcrite* ecrite, Calcul calculer) {
  const SansTrace sans_trace;
  SC2_STATUT statut;
  const std::int32_t copie = sections().COMPTEUR_SECTIONS + 1;
  SC2_COPIER_SECTION(numero_section, copie, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_COPIER_SECTION");
  if (GBD_SECT* section = GBD_SECT_LST_CHERCHER(copie, statut); section != nullptr && ecrite != nullptr) {
    for (GBD_POINT& point : elements(section->POINTS)) {
      if (const auto place = point_ecrit(*ecrite, point.NUMERO)) {
        point.Y = (*place)[0];
        point.Z = (*place)[1];
      }
    }
  }
  auto resultat = calculer(copie);
  SC2_SUPPRIMER_SECTION(copie, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_SUPPRIMER_SECTION");
  return resultat;
}

// The same calculation on the engine section itself: each point the
// section as written moved put at its place as written for the calculation
// and put back after it, whatever ends it; its frame is not touched. No
// copy is made: a calculation repeated for many efforts of one frame pays
// none.
template <class Calcul>
auto sur_la_section_placee_ecrite(std::int32_t numero_section, const SectionEcrite* ecrite, Calcul calculer) {
  const SansTrace sans_trace;
  struct Retour {
    GBD_POINT* point;
    double y, z;
  };
  struct Remise {
    std::vector<Retour> retours;
    ~Remise() {
      for (const Retour& r : retours) {
        r.point->Y = r.y;
        r.point->Z = r.z;
      }
    }
  } remise;
  SC2_STATUT statut;
  if (GBD_SECT* section = GBD_SECT_LST_CHERCHER(numero_section, statut); section != nullptr && ecrite != nullptr) {
    for (GBD_POINT& point : elements(section->POINTS)) {
      if (const auto place = point_ecrit(*ecrite, point.NUMERO)) {
        remise.retours.push_back({&point, point.Y, point.Z});
        point.Y = (*place)[0];
        point.Z = (*place)[1];
      }
    }
  }
  return calculer(numero_section);
}

}  // namespace kvo
