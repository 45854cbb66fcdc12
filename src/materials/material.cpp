/*
 * Keeps the fields common to every material and the vector of its design situations, and searches
 * both. Each situation refers back to the material that owns it, so copying a material and
 * appending a situation both finish by setting that reference to the object that now holds it.
 * Searches walk the vectors from position 1 upwards, so the first match wins. The two free
 * functions at the end turn a vector element into a material and find a material by name.
 */
#include "materials/material.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "materials/situation_codes.h"

namespace kvo {

// The body hands over to the assignment, so the fields and the situations' references to their
// material are handled in one place for both kinds of copy.
KVO_MATERIAU::KVO_MATERIAU(const KVO_MATERIAU& other) : UEF_VECTOR_ELEMENT(other) { *this = other; }

// The fields are copied one by one: a field added to the class must be added here too, or copies
// would keep its default value.
KVO_MATERIAU& KVO_MATERIAU::operator=(const KVO_MATERIAU& other) {
  if (this == &other) return *this;
  UEF_VECTOR_ELEMENT::operator=(other);
  titre_materiau = other.titre_materiau;
  nom_materiau = other.nom_materiau;
  numero_materiau_SC2 = other.numero_materiau_SC2;
  categorie_zone_section = other.categorie_zone_section;
  type_materiau = other.type_materiau;
  m_les_situations = other.m_les_situations;
  // Comes after the vector's assignment, which replaces the situations; set earlier, the
  // references would be lost with the old elements.
  refer_situations_here();
  return *this;
}

// Read in place without pointing: the situations stay free of marks.
void KVO_MATERIAU::refer_situations_here() {
  // An element that is no situation is passed over here, without stopping the run.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_situations); ++i)
    if (auto* situation = dynamic_cast<KVO_SITUATION_MATERIAU*>(m_les_situations.element(i)))
      situation->set_material(this);
}

std::string KVO_MATERIAU::GET_TITRE_MATERIAU() const { return titre_materiau; }
void KVO_MATERIAU::SET_TITRE_MATERIAU(std::string_view titre) {
  titre_materiau = text::fixed(titre, LONGUEUR_TITRE);
}
std::string KVO_MATERIAU::GET_NOM_MATERIAU() const { return nom_materiau; }
void KVO_MATERIAU::SET_NOM_MATERIAU(std::string_view nom) {
  // The name is kept at a fixed width, which is why searches compare it with trailing blanks
  // ignored.
  nom_materiau = text::fixed(nom, LONGUEUR_NOM);
}
std::int32_t KVO_MATERIAU::GET_NUMERO_MATERIAU_SC2() const { return numero_materiau_SC2; }
void KVO_MATERIAU::SET_NUMERO_MATERIAU_SC2(std::int32_t numero) { numero_materiau_SC2 = numero; }
std::int32_t KVO_MATERIAU::GET_TYPE_MATERIAU() const { return type_materiau; }
void KVO_MATERIAU::SET_TYPE_MATERIAU(std::int32_t code) { type_materiau = code; }

KVO_SITUATION_MATERIAU* KVO_MATERIAU::GET_PT_SITUATION_MATERIAU(std::string_view label_situation) {
  return KVO_PT_SITUATION_MATERIAU_LABEL(m_les_situations, label_situation);
}

std::int32_t KVO_MATERIAU::GET_CATEGORIE_ZONE_SECTION() const { return categorie_zone_section; }
void KVO_MATERIAU::SET_CATEGORIE_ZONE_SECTION(std::int32_t categorie) {
  categorie_zone_section = categorie;
}

void KVO_MATERIAU::AJOUTER_SITUATION_MATERIAU(const KVO_SITUATION_MATERIAU& situation) {
  VECTOR_AJOUTER(m_les_situations, situation);
  // Read in place without pointing: the stored copy learns its material.
  KVO_PT_SITUATION_MATERIAU(*m_les_situations.element(VECTOR_NOMBRE(m_les_situations)))
      .set_material(this);
}

KVO_SITUATION_MATERIAU& KVO_MATERIAU::POINTER_SITUATION_MATERIAU_DERNIER() {
  return KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER_DERNIER(m_les_situations));
}

void KVO_MATERIAU::CONTROLE_SITUATIONS_MATERIAU(bool& erreur) {
  const std::int32_t n = VECTOR_NOMBRE(m_les_situations);
  // Compares each situation with the later ones only, so a pair is reported once: three situations
  // of one code give the pairs 1-2, 1-3 and 2-3, hence three errors. The loops go on after an
  // error.
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t code =
        KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m_les_situations, i)).GET_TYPE_SITUATION_PROJET();
    for (std::int32_t j = i + 1; j <= n; ++j) {
      if (KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m_les_situations, j))
              .GET_TYPE_SITUATION_PROJET() != code)
        continue;
      KVO_ERREUR_COMMANDE(
          text::fixed(
              "Repetition de la situation de projet" + KVO_CONVERSION_EN_LABEL_SITUATION(code), 68),
          erreur);
    }
  }
}

bool KVO_MATERIAU::EXISTE_LABEL_SITUATION_MATERIAU(std::string_view label_situation) {
  return KVO_PT_SITUATION_MATERIAU_LABEL(m_les_situations, label_situation) != nullptr;
}

bool KVO_MATERIAU::EXISTE_TYPE_SITUATION_MATERIAU(std::int32_t code) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_situations); ++i)
    if (KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m_les_situations, i))
            .GET_TYPE_SITUATION_PROJET() == code)
      return true;
  return false;
}

bool KVO_MATERIAU::EXISTE_ETAT_LIMITE_SITUATION_MATERIAU(std::string_view label_situation,
                                                         std::string_view label_etat_limite) {
  const KVO_SITUATION_MATERIAU* situation =
      KVO_PT_SITUATION_MATERIAU_LABEL(m_les_situations, label_situation);
  return situation != nullptr && situation->EXISTE_ETAT_LIMITE(label_etat_limite);
}

double KVO_BETON::GET_FCK() const { return fck; }
void KVO_BETON::SET_FCK(double valeur) { fck = valeur; }

KVO_MATERIAU& KVO_PT_MATERIAU(UEF_VECTOR_ELEMENT& element) {
  // The cast on a pointer gives null for another kind of element, which the assertion turns into a
  // stop with a message.
  auto* materiau = dynamic_cast<KVO_MATERIAU*>(&element);
  KVO_ASSERT(materiau != nullptr, "Kvo_Pt_Materiau : Cas impossible");
  return *materiau;
}

KVO_MATERIAU* GET_PT_MATERIAU_NOM(UEF_VECTOR& materiaux, std::string_view nom_materiau) {
  // The searched name is cut to the stored width, so a name of 40 letters matches on its first 32.
  // materiau_du_registre falls back on this search when its index no longer agrees with the
  // registry.
  const std::string nom = text::cut(nom_materiau, LONGUEUR_NOM);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(materiaux); ++i) {
    KVO_MATERIAU& materiau = KVO_PT_MATERIAU(VECTOR_POINTER(materiaux, i));
    if (text::same(materiau.GET_NOM_MATERIAU(), nom)) return &materiau;
  }
  return nullptr;
}

}  // namespace kvo
