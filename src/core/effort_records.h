// The tree of a set of loadings: the set, its limit-state entries and their
// efforts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"
#include "core/simple_records.h"

namespace kvo {

inline constexpr std::size_t LONGUEUR_CLE_SOLLICITATIONS = 65;
inline constexpr std::size_t NOMBRE_PONDERATIONS = 330;

// One term of an effort handed to the calculations: the effort of that
// number among those its set keeps as read and as written (from 0, in the
// order read; input/study_as_written.h), times the factor.
struct TermeEffort {
  std::int32_t effort = -1;
  double facteur = 1.0;
};

// The terms of an effort, in the order the combinations add them: one for
// an effort as given or factored, two for a combination of two kinds; none
// where one of them is not kept (an effort given in a zone's frame).
struct TermesEffort {
  std::array<TermeEffort, 2> termes{};
  std::int32_t nombre = 0;
};

// One effort of a limit-state entry.
struct KVO_EFFORT : ClonableElement<KVO_EFFORT> {
  std::string m_le_titre = texte_non_renseigne(LONGUEUR_TITRE_EFFORT);
  std::string m_nom_section = texte_non_renseigne(LONGUEUR_NOM);       // section of the set
  std::string m_le_type_effort = texte_non_renseigne(LONGUEUR_NOM);    // "G", "GP", "Q", "GQ" or "P"
  std::string m_le_repere = texte_non_renseigne(LONGUEUR_NOM);         // frame the effort is given in
  double m_le_n = 0.0;   // MN
  double m_le_my = 0.0;  // MN.m
  double m_le_mz = 0.0;  // MN.m
  UEF_VECTOR m_les_tensions;  // of KVO_TENSION; not created by default
  // The construction phase current when the effort was declared; not owned.
  KVO_PHASE* m_la_phase = nullptr;
  std::int32_t m_le_numero_phase = HUGE_NON_RENSEIGNE<std::int32_t>;
  // The verdict: 0 justified, any other value not justified.
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  // The summary entry number of the note title the effort was written under.
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  // Its terms: its own number once read and kept, the terms of the efforts
  // it is made of for an effort the combinations made.
  TermesEffort m_les_termes;
};

// One limit-state entry (ETAT) of a set of loadings. A copy keeps its
// efforts attached to its own copies of the phases.
struct KVO_EFFORTS_ETAT_LIMITE : ClonableElement<KVO_EFFORTS_ETAT_LIMITE> {
  KVO_EFFORTS_ETAT_LIMITE() = default;
  KVO_EFFORTS_ETAT_LIMITE(const KVO_EFFORTS_ETAT_LIMITE& other);
  KVO_EFFORTS_ETAT_LIMITE& operator=(const KVO_EFFORTS_ETAT_LIMITE& other);

  std::string m_le_label_etat_limite = texte_non_renseigne(LONGUEUR_NOM);
  std::string m_le_label_situation = texte_non_renseigne(LONGUEUR_NOM);
  std::string nom_section = texte_non_renseigne(LONGUEUR_NOM);       // section of the set
  std::int32_t m_l_indicateur = 0;                                   // set by the loadings
  UEF_VECTOR m_les_efforts;  // of KVO_EFFORT; not created by default
  UEF_VECTOR m_les_phases;   // of KVO_PHASE; not created by default
  bool m_efforts_ponderes = false;
};

// One set of loadings, attached to a section.
struct KVO_SOLLICITATIONS : ClonableElement<KVO_SOLLICITATIONS> {
  KVO_SOLLICITATIONS() { PONDERATION_GPQ12.fill(HUGE_NON_RENSEIGNE<double>); }

  std::string m_la_cle = texte_non_renseigne(LONGUEUR_CLE_SOLLICITATIONS);  // see cle_sollicitations
  std::string m_le_titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::string m_le_nom_section = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t m_le_type_repere = HUGE_NON_RENSEIGNE<std::int32_t>;  // 1 GEOM, 2 Y Z ANGL, 3 BRUT
  double m_le_y = HUGE_NON_RENSEIGNE<double>;
  double m_le_z = HUGE_NON_RENSEIGNE<double>;
  double m_l_angle = HUGE_NON_RENSEIGNE<double>;
  bool m_precontrainte_totale = true;  // PREC TOTA; false for PREC HYPE
  bool m_post_tension = true;          // PREC POST; false for PREC PRET
  bool phasee = false;                 // given by construction phases (PHAS)
  bool m_l_option_libre_2 = false;     // set by the loadings
  UEF_VECTOR m_Les_efforts_etat_limite;  // of KVO_EFFORTS_ETAT_LIMITE; not created by default
  bool m_ponderations_donnees = false;
  // Load factors by situation (1 to 5, fastest), limit state (1 to 11),
  // effort kind (G, P, Q) and factor number (1, 2).
  std::array<double, NOMBRE_PONDERATIONS> PONDERATION_GPQ12{};
};

KVO_EFFORT& KVO_PT_EFFORT(UEF_VECTOR_ELEMENT& element);
KVO_EFFORTS_ETAT_LIMITE& KVO_PT_EFFORTS_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element);
KVO_SOLLICITATIONS& KVO_PT_SOLLICITATIONS(UEF_VECTOR_ELEMENT& element);

// The search key of a set: the section name without its trailing blanks,
// "_", then the set's name on 32 characters; 65 characters.
std::string cle_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations);

// The set of loadings of the section and set names, null when none: its key
// and its section name must both match, so that two pairs giving the same
// key stay apart. Visits by reference: the visited sets stay pointed.
KVO_SOLLICITATIONS* GET_PT_NOM_SOLLICITATIONS(UEF_VECTOR& sollicitations, std::string_view nom_section,
                                              std::string_view nom_sollicitations);

}  // namespace kvo
