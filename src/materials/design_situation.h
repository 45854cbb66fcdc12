// The design situation of a material: its material's identity, its own
// (title, label, design-situation code, order number) and the limit states
// for which the material's laws exist in the engine, each with the engine
// limit-state number of its law (1000 x situation code + limit-state code).
//
// Every situation kind extends KVO_SITUATION_MATERIAU, supplies DECODER and
// EDITER and appends its own operations after the base's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"
#include "core/limit_state.h"
#include "core/vector.h"

namespace kvo {

class KVO_MATERIAU;

class KVO_SITUATION_MATERIAU : public UEF_VECTOR_ELEMENT {
 public:
  // Operations in their order; DECODER and EDITER belong to each kind.
  virtual void DECODER(bool& erreur) = 0;  // reads the kind's SITU sub-block
  virtual void EDITER() = 0;               // writes the situation and its laws to the note

  virtual std::string GET_TITRE_MATERIAU() const;
  virtual void SET_TITRE_MATERIAU(std::string_view titre);
  virtual std::string GET_NOM_MATERIAU() const;
  virtual void SET_NOM_MATERIAU(std::string_view nom);
  virtual std::int32_t GET_NUMERO_MATERIAU_SC2() const;
  virtual void SET_NUMERO_MATERIAU_SC2(std::int32_t numero);
  virtual std::string GET_TITRE_SITUATION() const;
  virtual void SET_TITRE_SITUATION(std::string_view titre);
  virtual std::string GET_LABEL_SITUATION() const;
  virtual void SET_LABEL_SITUATION(std::string_view label);
  virtual std::int32_t GET_TYPE_SITUATION_PROJET() const;
  virtual void SET_TYPE_SITUATION_PROJET(std::int32_t code);
  virtual std::int32_t GET_NUMERO_ORDRE_SITUATION() const;
  virtual void SET_NUMERO_ORDRE_SITUATION(std::int32_t numero);

  // Appends the limit state of the label and gives its engine number, 1000 x
  // situation code + limit-state code; an unknown label, or a situation code
  // outside 1 to 5, stops the run.
  virtual void AJOUTER_ETAT_LIMITE(std::int32_t& numero, std::string_view label_etat_limite);
  // The engine number of the first limit state of the label; stops the run
  // when the situation does not hold it.
  virtual std::int32_t GET_NUMERO_ETAT_LIMITE_SC2(std::string_view label) const;
  // A copy of the limit state at the position (from 1).
  virtual KVO_ETAT_LIMITE GET_ETAT_LIMITE_SITUATION(std::int32_t position) const;
  virtual std::int32_t NB_ETAT_LIMITE_SITUATION() const;
  // Whether a limit state of the label is held; no message.
  virtual bool EXISTE_ETAT_LIMITE(std::string_view label) const;

  // The material that holds the situation (not owned); set on the stored
  // copy when the material appends it, null for a situation held by none.
  KVO_MATERIAU* material() const { return m_materiau; }
  void set_material(KVO_MATERIAU* materiau) { m_materiau = materiau; }

  std::string titre_materiau = texte_non_renseigne(LONGUEUR_TITRE);
  std::string nom_materiau = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t numero_materiau_SC2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::string titre_situation = texte_non_renseigne(LONGUEUR_TITRE);
  std::string label_situation = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t type_situation_projet = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t numero_ordre_situation = HUGE_NON_RENSEIGNE<std::int32_t>;
  UEF_VECTOR m_les_etats_limites;  // KVO_ETAT_LIMITE records, in order of creation

 protected:
  KVO_SITUATION_MATERIAU() = default;
  KVO_SITUATION_MATERIAU(const KVO_SITUATION_MATERIAU&) = default;
  KVO_SITUATION_MATERIAU& operator=(const KVO_SITUATION_MATERIAU&) = default;

 private:
  KVO_MATERIAU* m_materiau = nullptr;
};

// The element as a situation of its own kind, no copy made; an element that
// is no situation stops the run.
KVO_SITUATION_MATERIAU& KVO_PT_SITUATION_MATERIAU(UEF_VECTOR_ELEMENT& element);

// The first situation of the vector whose label is the given one (32
// characters, trailing blanks ignored, case counts); null when none is.
KVO_SITUATION_MATERIAU* KVO_PT_SITUATION_MATERIAU_LABEL(UEF_VECTOR& situations,
                                                        std::string_view label_situation);

}  // namespace kvo
