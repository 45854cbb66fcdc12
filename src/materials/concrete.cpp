/*
 * Copies a concrete material by leaving the shared part to its base class and then taking over its
 * own options, and gives typed access to the concrete side of situations and vector elements.
 */
#include "materials/concrete.h"


#include "core/element_records.h"

namespace kvo {

// A field added to the class must be added here and in the assignment, or a copy would start from
// its default value.
KVO_MATERIAU_BETON_EC::KVO_MATERIAU_BETON_EC(const KVO_MATERIAU_BETON_EC& other)
    : ClonableElement(other),
      type_ciment(other.type_ciment),
      type_beton(other.type_beton),
      humidite_relative(other.humidite_relative),
      rayon_moyen(other.rayon_moyen),
      classe_exposition(other.classe_exposition),
      precontraint(other.precontraint),
      fatigue_compression(other.fatigue_compression),
      fatigue_traction(other.fatigue_traction) {
}

KVO_MATERIAU_BETON_EC& KVO_MATERIAU_BETON_EC::operator=(const KVO_MATERIAU_BETON_EC& other) {
  // Assigning a concrete to itself leaves it untouched, its situations included.
  if (this == &other) return *this;
  ClonableElement::operator=(other);
  type_ciment = other.type_ciment;
  type_beton = other.type_beton;
  humidite_relative = other.humidite_relative;
  rayon_moyen = other.rayon_moyen;
  classe_exposition = other.classe_exposition;
  precontraint = other.precontraint;
  fatigue_compression = other.fatigue_compression;
  fatigue_traction = other.fatigue_traction;
  return *this;
}

KVO_MATERIAU_BETON_EC* KVO_SITUATION_BETON_EC::materiau_beton() const {
  // Null when the situation has no material or one of another kind, so callers must test the
  // result.
  return dynamic_cast<KVO_MATERIAU_BETON_EC*>(material());
}

KVO_SITUATION_BETON_EC& KVO_PT_SITUATION_BETON_EC(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_BETON_EC>(element,
                                                          " Kvo_Pt_Situation_beton_EC : Type incorrect");
}

}  // namespace kvo
