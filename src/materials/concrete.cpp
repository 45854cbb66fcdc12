#include "materials/concrete.h"

#include <typeinfo>

#include "core/element_records.h"

namespace kvo {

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
  refer_concrete_situations_here();
}

KVO_MATERIAU_BETON_EC& KVO_MATERIAU_BETON_EC::operator=(const KVO_MATERIAU_BETON_EC& other) {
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
  refer_concrete_situations_here();
  return *this;
}

void KVO_MATERIAU_BETON_EC::refer_concrete_situations_here() {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_situations); ++i) {
    UEF_VECTOR_ELEMENT& element = VECTOR_POINTER(m_les_situations, i);
    if (typeid(element) == typeid(KVO_SITUATION_BETON_EC))
      static_cast<KVO_SITUATION_BETON_EC&>(element).materiau_beton = this;
  }
}

KVO_SITUATION_BETON_EC& KVO_PT_SITUATION_BETON_EC(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_BETON_EC>(element,
                                                          " Kvo_Pt_Situation_beton_EC : Type incorrect");
}

}  // namespace kvo
