// The user-defined material of a MATE SPEC block and its design situations.
//
// KVO_MATERIAU_GENERIQUE has no coefficients of its own: each SITU sub-block
// makes one KVO_SITUATION_MATERIAU_GENERIQUE, and each law sub-block of a
// situation (ELU, FREQ, CARA, QUAS) a piecewise cubic law of the strain that
// goes to the section engine exactly as written: no partial factor, no
// default situation, no default law.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/vector.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// Values per interval in a law table: EPSI, A0, A1, A2, A3; the law's
// degree is that count minus 2.
inline constexpr std::int32_t kValeursParIntervalle = 5;

class KVO_MATERIAU_GENERIQUE;

class KVO_SITUATION_MATERIAU_GENERIQUE
    : public ClonableElement<KVO_SITUATION_MATERIAU_GENERIQUE, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_SITUATION_MATERIAU_GENERIQUE, up to FIN_SITU
  void EDITER() override;               // KVO_EDITER_SITUATION_MATERIAU_GENERIQUE

  // Reads one law sub-block after its keyword (mot_loi, 4 letters) up to the
  // word beginning with FIN_, and creates it under the limit-state label.
  virtual void KVO_DECODER_CREER_LOI(std::string_view mot_loi, std::string_view label_loi, bool& erreur);
  // Reads one INTE sub-block up to FIN_INTE and appends its KVO_INTERVALLE
  // (coefficients not written are 0).
  virtual void KVO_DECODER_INTERVALLE_LOI(UEF_VECTOR& intervalles, bool& erreur);
  // Records the limit state of the label and creates its law in the engine
  // from the table (EPSI, A0, A1, A2, A3 per interval), hole type 2000 and
  // bounds MIN and MAX (not given: no bound). Bounds not increasing, or
  // starting strains of intervals 2 to n not strictly increasing, are a
  // command error naming the law, and nothing is created.
  virtual void KVO_CREER_LOI_MATERIAU_GENERIQUE(std::int32_t numero_materiau, double borne_min, double borne_max,
                                                std::int32_t nombre_intervalles,
                                                std::int32_t valeurs_par_intervalle,
                                                std::span<const double> tableau_loi, std::string_view label_loi,
                                                bool& erreur);

  // The user-defined material that holds the situation (not owned).
  KVO_MATERIAU_GENERIQUE& m_le_materiau() const;
};

class KVO_MATERIAU_GENERIQUE : public ClonableElement<KVO_MATERIAU_GENERIQUE, KVO_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_MATERIAU_GENERIQUE, up to FIN_MATE
  void EDITER() override;               // KVO_EDITER_MATERIAU_GENERIQUE
};

// The element as a user-defined situation, no copy made; any other element
// stops the run.
KVO_SITUATION_MATERIAU_GENERIQUE& KVO_PT_SITUATION_MATERIAU_GENERIQUE(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
