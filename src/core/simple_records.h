// The three simplest element records: a boxed double, a name in a list and
// a construction phase.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// A boxed double (lists of steel areas, of values).
struct KVO_DOUBLE : ClonableElement<KVO_DOUBLE> {
  double m_la_valeur = HUGE_NON_RENSEIGNE<double>;
};

// A name in a list (zone and material names of a section, active zones).
struct KVO_NOM : ClonableElement<KVO_NOM> {
  std::string m_le_nom = texte_non_renseigne(LONGUEUR_NOM);
};

// A construction phase of a set of loadings.
struct KVO_PHASE : ClonableElement<KVO_PHASE> {
  std::string m_le_titre = texte_non_renseigne(LONGUEUR_TITRE);
  UEF_VECTOR m_les_zones_actives;  // of KVO_NOM; not created by default
  std::int32_t m_l_entier_libre = HUGE_NON_RENSEIGNE<std::int32_t>;  // use left open
};

KVO_DOUBLE KVO_CP_DOUBLE(const UEF_VECTOR_ELEMENT& element);
KVO_DOUBLE& KVO_PT_DOUBLE(UEF_VECTOR_ELEMENT& element);

KVO_NOM KVO_CP_NOM(const UEF_VECTOR_ELEMENT& element);
KVO_NOM& KVO_PT_NOM(UEF_VECTOR_ELEMENT& element);

KVO_PHASE KVO_CP_PHASE(const UEF_VECTOR_ELEMENT& element);
KVO_PHASE& KVO_PT_PHASE(UEF_VECTOR_ELEMENT& element);

// True as soon as a name of the vector (of KVO_NOM) equals the name (32
// characters, trailing blanks ignored, case counts); the records are read in place, unmarked.
bool KVO_EXISTE_NOM(const UEF_VECTOR& vector, std::string_view nom);

}  // namespace kvo
