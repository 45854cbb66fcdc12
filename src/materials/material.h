// The material of a MATE block: what every kind shares (title, name, engine
// material number, zone category, kind code) and the vector of its design
// situations, which it owns, with the operations that append, reach, find
// and check them. KVO_BETON is the base of the concrete kinds.
//
// Every material kind extends KVO_MATERIAU (or KVO_BETON), supplies DECODER
// and EDITER and appends its own operations after the base's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"
#include "core/vector.h"
#include "materials/design_situation.h"

namespace kvo {

// Kind codes of the materials (TYPE_MATERIAU).
inline constexpr std::int32_t BETON_ARME = 1;
inline constexpr std::int32_t BETON_PRECONTRAINT = 2;
inline constexpr std::int32_t ACIER_PASSIF = 3;
inline constexpr std::int32_t ACIER_PRECONTRAINTE = 4;
inline constexpr std::int32_t MATERIAU_GENERIQUE = 5;
inline constexpr std::int32_t ACIER_CHARPENTE = 6;

class KVO_MATERIAU : public UEF_VECTOR_ELEMENT {
 public:
  // Operations in their order; DECODER and EDITER belong to each kind.
  virtual void DECODER(bool& erreur) = 0;  // reads the rest of the MATE block
  virtual void EDITER() = 0;               // writes the material and its situations to the note

  virtual std::string GET_TITRE_MATERIAU() const;
  virtual void SET_TITRE_MATERIAU(std::string_view titre);
  virtual std::string GET_NOM_MATERIAU() const;
  virtual void SET_NOM_MATERIAU(std::string_view nom);
  virtual std::int32_t GET_NUMERO_MATERIAU_SC2() const;
  virtual void SET_NUMERO_MATERIAU_SC2(std::int32_t numero);
  virtual std::int32_t GET_TYPE_MATERIAU() const;
  virtual void SET_TYPE_MATERIAU(std::int32_t code);
  // The first situation of the label; null when none.
  virtual KVO_SITUATION_MATERIAU* GET_PT_SITUATION_MATERIAU(std::string_view label_situation);
  virtual std::int32_t GET_CATEGORIE_ZONE_SECTION() const;
  virtual void SET_CATEGORIE_ZONE_SECTION(std::int32_t categorie);
  // Appends a copy of the situation, which then belongs to this material; a
  // situation of another kind than the vector's stops the run.
  virtual void AJOUTER_SITUATION_MATERIAU(const KVO_SITUATION_MATERIAU& situation);
  // The stored last situation itself; none stops the run.
  virtual KVO_SITUATION_MATERIAU& POINTER_SITUATION_MATERIAU_DERNIER();
  // A command error for every pair of situations of the same code.
  virtual void CONTROLE_SITUATIONS_MATERIAU(bool& erreur);
  virtual bool EXISTE_LABEL_SITUATION_MATERIAU(std::string_view label_situation);
  virtual bool EXISTE_TYPE_SITUATION_MATERIAU(std::int32_t code);
  // Whether the situation of the label holds the limit state; false, without
  // a message, when there is no such situation.
  virtual bool EXISTE_ETAT_LIMITE_SITUATION_MATERIAU(std::string_view label_situation,
                                                     std::string_view label_etat_limite);

  std::string titre_materiau = texte_non_renseigne(LONGUEUR_TITRE);
  std::string nom_materiau = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t numero_materiau_SC2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t categorie_zone_section = 1;  // 1 NORM, 2 PIEU, 3 CAIS
  std::int32_t type_materiau = HUGE_NON_RENSEIGNE<std::int32_t>;
  UEF_VECTOR m_les_situations;  // the design situations, in order of creation

 protected:
  KVO_MATERIAU() = default;
  // A copy's situations refer to the copy.
  KVO_MATERIAU(const KVO_MATERIAU& other);
  KVO_MATERIAU& operator=(const KVO_MATERIAU& other);

 private:
  void refer_situations_here();
};

// The concrete materials: a material with its characteristic strength.
class KVO_BETON : public KVO_MATERIAU {
 public:
  virtual double GET_FCK() const;
  virtual void SET_FCK(double valeur);

  double fck = HUGE_NON_RENSEIGNE<double>;  // MPa, at 28 days

 protected:
  KVO_BETON() = default;
  KVO_BETON(const KVO_BETON&) = default;
  KVO_BETON& operator=(const KVO_BETON&) = default;
};

// The element as a material of its own kind, no copy made; an element that
// is no material stops the run.
KVO_MATERIAU& KVO_PT_MATERIAU(UEF_VECTOR_ELEMENT& element);

// The first material of the vector whose name is the given one (32
// characters, trailing blanks ignored, case counts); null when none is.
KVO_MATERIAU* GET_PT_MATERIAU_NOM(UEF_VECTOR& materiaux, std::string_view nom_materiau);

}  // namespace kvo
